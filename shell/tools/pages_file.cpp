// KZ_PAGES.DAT: the sorted page list, loading and writing the current page.
#include "shell/tools/pages_file.h"

#include <algorithm>

#include "platform/text/trim.h"
#include "shell/core/fatal_error.h"
#include "shell/core/record_file.h"

namespace tools {

using text::trimRight;

namespace {

// Reads and rewrites pages in a file where records are replaced by marking the old one deleted and
// appending a new one. loadPageList collects the live names, loadCurrentPage fills refs for the
// name under the Pages bar, and writeCurrentPage stores refs under shownName. Searches start from
// the beginning of the file and match the start of a header line, so marked records are passed
// over.
std::string pageMarker() {
  std::string m = "P";
  m.push_back(static_cast<char>(core::kRecordMark));
  return m;
}

// A reference line may be longer than one 500-byte read: gather pieces up to its length.
std::string readReferenceLine(core::Shell& shell, DataFiles& files, size_t wanted) {
  std::string line;
  while (auto n = core::readLine(shell, files.pages)) {
    line += core::lastLine(shell);
    if (*n < core::RecordFiles::kLineSize || line.size() >= wanted) break;
  }
  return line;
}

}  // namespace

size_t pageCapacity(const core::Shell& shell) { return 16 + static_cast<size_t>(shell.layout.extraRows); }

void loadPageList(core::Shell& shell, DataFiles& files, PageState& pages) {
  pages.names.clear();
  core::seekStart(shell, files.pages);
  while (pages.names.size() < kMaxPages) {
    auto line = core::findRecord(shell, files.pages, pageMarker());
    if (!line) break;
    std::string name = trimRight(line->substr(2, kPageNameLength));
    // A save cut short by a crash can leave a page's old record beside its new one.
    if (std::find(pages.names.begin(), pages.names.end(), name) == pages.names.end()) pages.names.push_back(name);
  }
  sortPageNames(pages.names);
  core::WindowRecord& w = shell.window(core::kPagesWindow);
  w.itemCount = static_cast<uint16_t>(pages.names.size());
  if (pages.names.empty() || w.currentIndex > pages.names.size()) {
    w.currentIndex = 1;
    w.cursorRow = static_cast<uint8_t>(w.top);
  }
}

namespace {

// The settings keep the header line of the page on screen, as the file has it.
void keepHeaderImage(core::Shell& shell, const PageState& pages, size_t count) {
  if (pages.shownName.empty()) return;
  std::string line = pageKey(pages.shownName);
  line.push_back(static_cast<char>(encodePageCount(count)));
  line += "\r\n";
  auto image = shell.settings.currentPageHeader();
  std::copy_n(line.begin(), std::min(line.size(), image.size()), image.begin());
}

}  // namespace

void loadCurrentPage(core::Shell& shell, DataFiles& files, PageState& pages) {
  writePageIfModified(shell, files, pages);
  pages.refs.clear();
  pages.shownName.clear();
  core::WindowRecord& page = shell.window(core::kPagesWindow);
  core::WindowRecord& tools = shell.window(core::kToolsOnPageWindow);
  if (!pages.names.empty() && page.currentIndex >= 1 && page.currentIndex <= pages.names.size()) {
    pages.shownName = pages.names[page.currentIndex - 1];
    core::seekStart(shell, files.pages);
    if (auto header = core::findRecord(shell, files.pages, pageKey(pages.shownName))) {
      auto decoded = decodePageHeader(*header);
      size_t count = decoded ? std::min(decoded->count, pageCapacity(shell)) : 0;
      std::string line = readReferenceLine(shell, files, 2 + kReferenceSize * count);
      pages.refs = decodeReferenceLine(line, count);
    }
  }
  tools.itemCount = static_cast<uint16_t>(pages.refs.size());
  keepHeaderImage(shell, pages, pages.refs.size());
  if (tools.currentIndex > pages.refs.size() || tools.currentIndex == 0) {
    tools.currentIndex = 1;
    tools.cursorRow = static_cast<uint8_t>(tools.top);
  }
}

bool markPageDeleted(core::Shell& shell, DataFiles& files, std::string_view name) {
  core::seekStart(shell, files.pages);
  if (!core::findRecord(shell, files.pages, pageKey(name))) return false;
  uint32_t at = shell.files.filePos - static_cast<uint32_t>(shell.files.lineLength);
  core::seekTo(shell, files.pages, dos::Origin::Start, static_cast<int32_t>(at));
  core::writeText(shell, files.pages, " ");
  core::commitSystemFile(shell, files.pages);
  return true;
}

bool pageExists(core::Shell& shell, DataFiles& files, std::string_view name) {
  core::seekStart(shell, files.pages);
  return core::findRecord(shell, files.pages, pageKey(name)).has_value();
}

void appendPage(core::Shell& shell, DataFiles& files, std::string_view name, const std::vector<ToolReference>& refs) {
  core::appendOnOwnLine(shell, files.pages, encodePageRecord(name, refs));
  core::commitSystemFile(shell, files.pages);
}

void writeCurrentPage(core::Shell& shell, DataFiles& files, PageState& pages) {
  if (pages.shownName.empty()) {
    pages.modified = false;
    return;
  }
  std::vector<ToolReference> kept = pages.refs;
  if (kept.size() > pageCapacity(shell)) kept.resize(pageCapacity(shell));
  // The new record goes in before the old one is marked deleted: a crash between leaves
  // the old one, found first, and the next save marks every earlier one.
  core::seekTo(shell, files.pages, dos::Origin::End, 0);
  const uint32_t appended = shell.files.filePos;
  appendPage(shell, files, pages.shownName, kept);
  for (;;) {
    core::seekStart(shell, files.pages);
    if (!core::findRecord(shell, files.pages, pageKey(pages.shownName))) break;
    if (shell.files.filePos - static_cast<uint32_t>(shell.files.lineLength) >= appended) break;
    markPageDeleted(shell, files, pages.shownName);
    shell.settings.setDeletedPages(static_cast<uint8_t>(shell.settings.deletedPages() + 1));
  }
  keepHeaderImage(shell, pages, kept.size());
  if (shell.settings.deletedPages() >= kPageCompactionLimit) {
    core::compressFile(shell, 'P', &files.pages);
    shell.settings.setDeletedPages(0);
  }
  pages.modified = false;
}

void writePageIfModified(core::Shell& shell, DataFiles& files, PageState& pages) {
  if (pages.modified) writeCurrentPage(shell, files, pages);
}

}  // namespace tools
