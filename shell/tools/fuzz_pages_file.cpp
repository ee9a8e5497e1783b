// Fuzz target: KZ_PAGES.DAT of arbitrary bytes through the page list, loading and writing.
//
// The first input byte picks the rows (25, 43, 50) and whether the write compacts; the
// rest is the file (see fileOf). Every listed page loads; a page written back reads back the same.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/test_folder.h"
#include "platform/input/console.h"
#include "shell/core/record_file.h"
#include "shell/tools/pages_file.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

// Occurrences of the key in the file, letters folded as the record search folds them.
size_t occurrences(std::string_view bytes, std::string_view key) {
  auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
  size_t n = 0;
  for (size_t i = 0; i + key.size() <= bytes.size(); ++i) {
    size_t k = 0;
    while (k < key.size() && fold(bytes[i + k]) == fold(key[k])) ++k;
    if (k == key.size()) ++n;
  }
  return n;
}

// The file from the input: byte 0x01 stands for a page header's "P" 0xFE, the next 8 bytes as the
// name and ","; 0x02 stands for a CR LF. So short inputs reach whole records.
std::string fileOf(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 1) {
      out += "P\xFE";
      out += bytes.substr(i + 1, 8);
      i += 8;
      if (i < bytes.size()) out += ",";
    } else if (bytes[i] == 2) {
      out += "\r\n";
    } else {
      out.push_back(bytes[i]);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto folder = std::make_unique<dos::TestFolder>();
  static auto console = std::make_unique<input::HeadlessConsole>();
  if (size < 1) return 0;
  const uint8_t options = data[0];
  const std::string file = fileOf({reinterpret_cast<const char*>(data) + 1, size - 1});
  folder->file("KZ_PAGES.DAT", file);

  core::Shell shell;
  shell.run.homeDir = "C:\\";
  shell.settings = core::initialSettings();
  static constexpr int kExtraRows[] = {0, 18, 25, 0};
  shell.layout.extraRows = kExtraRows[options & 3];
  shell.files.pages = core::openSystemFile(shell, tools::kPagesFileName, dos::Access::ReadWrite);
  require(shell.files.pages >= 0);

  tools::PageState pages;
  tools::loadPageList(shell, pages);
  require(pages.names.size() <= tools::kMaxPages);
  core::WindowRecord& list = shell.window(core::kPagesWindow);
  for (size_t i = 1; i <= pages.names.size(); ++i) {
    list.currentIndex = static_cast<uint16_t>(i);
    tools::loadCurrentPage(shell, pages);
    require(pages.refs.size() <= tools::pageCapacity(shell));
    require(pages.shownName == pages.names[i - 1]);
  }

  if (!pages.names.empty()) {
    size_t pick = (options >> 2) % pages.names.size();
    list.currentIndex = static_cast<uint16_t>(pick + 1);
    tools::loadCurrentPage(shell, pages);
    std::string name = pages.shownName;
    if (pages.refs.size() < tools::pageCapacity(shell)) pages.refs.push_back({'Z', "FUZZ TOOL"});
    std::vector<tools::ToolReference> written = pages.refs;
    if (options & 0x80) shell.settings.setDeletedPages(tools::kPageCompactionLimit - 1);
    pages.modified = true;
    tools::writeCurrentPage(shell, pages);
    // A name the file holds once is found again with what was written.
    if (!name.empty() && occurrences(file, tools::pageKey(name)) <= 1) {
      tools::loadPageList(shell, pages);
      for (size_t i = 0; i < pages.names.size(); ++i) {
        if (pages.names[i] != name) continue;
        list.currentIndex = static_cast<uint16_t>(i + 1);
        tools::loadCurrentPage(shell, pages);
        require(pages.refs == written);
        break;
      }
    }
  }
  core::closeFile(shell.files.pages);
  return 0;
}
