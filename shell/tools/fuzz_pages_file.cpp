// Fuzz target: KZ_PAGES.DAT of arbitrary bytes through the page list, loading and writing.
//
// The first input byte picks the rows (25, 43, 50) and whether the write compacts; the
// rest is the file (see tools::fuzzing::fileOf). Every listed page loads; a page written
// back reads back the same.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/core/record_file.h"
#include "shell/tools/fuzz_home.h"
#include "shell/tools/pages_file.h"

using tools::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // A page header's "P" 0xFE and its name of 8.
  tools::fuzzing::FuzzHome home(data, size, tools::kPagesFileName, {"P\xFE", 8});
  const uint8_t options = home.options;
  const std::string& file = home.file;
  core::Shell& shell = home.shell;
  tools::DataFiles files;
  static constexpr int kExtraRows[] = {0, 18, 25, 0};
  shell.layout.extraRows = kExtraRows[options & 3];
  files.pages = home.open(tools::kPagesFileName);

  tools::PageState pages;
  tools::loadPageList(shell, files, pages);
  require(pages.names.size() <= tools::kMaxPages);
  core::WindowRecord& list = shell.window(core::kPagesWindow);
  for (size_t i = 1; i <= pages.names.size(); ++i) {
    list.currentIndex = static_cast<uint16_t>(i);
    tools::loadCurrentPage(shell, files, pages);
    require(pages.refs.size() <= tools::pageCapacity(shell));
    require(pages.shownName == pages.names[i - 1]);
  }

  if (!pages.names.empty()) {
    size_t pick = (options >> 2) % pages.names.size();
    list.currentIndex = static_cast<uint16_t>(pick + 1);
    tools::loadCurrentPage(shell, files, pages);
    std::string name = pages.shownName;
    if (pages.refs.size() < tools::pageCapacity(shell)) pages.refs.push_back({'Z', "FUZZ TOOL"});
    std::vector<tools::ToolReference> written = pages.refs;
    if (options & 0x80) shell.settings.setDeletedPages(tools::kPageCompactionLimit - 1);
    pages.modified = true;
    tools::writeCurrentPage(shell, files, pages);
    // A name the file holds once is found again with what was written.
    if (!name.empty() && tools::fuzzing::occurrences(file, tools::pageKey(name)) <= 1) {
      tools::loadPageList(shell, files, pages);
      for (size_t i = 0; i < pages.names.size(); ++i) {
        if (pages.names[i] != name) continue;
        list.currentIndex = static_cast<uint16_t>(i + 1);
        tools::loadCurrentPage(shell, files, pages);
        require(pages.refs == written);
        break;
      }
    }
  }
  core::closeFile(files.pages);
  return 0;
}
