// List windows: the generic renderer, highlight bars read back from the screen, file by name.
#include <algorithm>
#include <cctype>

#include "shell/core/main_screen.h"

namespace core {
namespace {

// Draws the entries of a list window and the bar on its current one, finds a file by name, and
// shows the tool info line. Index and bar row together decide which entries are visible. The bar's
// text is read back from the screen into shell.barText and the current file name comes from there,
// so the order is list, bar, name.
constexpr int kToolInfoRow = 23;
constexpr std::string_view kToolInfoLabel = "Tool Info:";
constexpr int kToolInfoTextCol = 11;
constexpr size_t kToolInfoWidth = 69;
constexpr int kShowByNameRowsAbove = 4;

uint8_t entryColour(const Shell& shell, std::string_view text) {
  return shell.colour(!text.empty() && text[0] == '>' ? ColourItem::TaggedFiles : ColourItem::Entries);
}

// The bar's row lies in the list area, and no higher up than its entry's place in the list
// allows (an owner that resets the index may leave the row anywhere).
void keepBarInList(WindowRecord& w) {
  if (w.currentIndex < 1) w.currentIndex = 1;
  if (w.itemCount > 0 && w.currentIndex > w.itemCount) w.currentIndex = w.itemCount;
  int row = std::clamp(int(w.cursorRow), w.top, w.bottom);
  // With top 5, index 2 and row 12 the bar goes to row 6, which puts entry 1 on the first row.
  row = std::min(row, w.top + int(w.currentIndex) - 1);
  w.cursorRow = uint8_t(row);
}

}  // namespace

void drawListWindow(Shell& shell, WindowRecord& w) {
  keepBarInList(w);
  if (w.itemCount == 0 || !w.lineText) return;
  // The entry on the top row, counted from 0: index 20 with the bar five rows below the top gives
  // 14, so entry 15 comes first.
  const int first = int(w.currentIndex) - 1 - (int(w.cursorRow) - w.top);
  if (first < 0) return;
  const int rows = std::min(int(w.itemCount) - first, w.listRows());
  for (int i = 0; i < rows; ++i) {
    std::string text = w.lineText(uint16_t(first + i + 1));
    text.resize(w.width, ' ');
    shell.video().write(w.top + i, w.left, text, entryColour(shell, text));
  }
}

// Switching off writes the saved text back at cursorRow, so it has to happen before the row or the
// list changes.
void highlightBar(Shell& shell, WindowRecord& w, bool on) {
  std::string& bar = shell.barText[w.number - 1];
  if (on) {
    keepBarInList(w);
    if (w.itemCount == 0) {
      bar.clear();
      return;
    }
    bar = shell.video().readText(w.cursorRow, w.left, w.width);
    shell.video().write(w.cursorRow, w.left, bar, shell.colour(ColourItem::CurrentEntries));
    if (w.number == kToolsOnPageWindow) shell.run.toolInfoStale = true;
  } else if (!bar.empty()) {
    shell.video().write(w.cursorRow, w.left, bar, entryColour(shell, bar));
  }
}

// The bar holds a tag column and a 12-byte entry: ">README   TXT" gives README.TXT. Without an
// extension the dot left at the end is dropped.
std::string fileNameOfBar(std::string_view barText) {
  if (barText.size() < 2) return {};
  std::string name(barText.substr(1, 12));
  size_t space = name.find(' ');
  if (space != std::string::npos) name[space] = '.';
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  if (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

void takeCurrentFileName(Shell& shell) {
  const WindowRecord& files = shell.window(kFilesWindow);
  shell.settings.setCurrentFileName(files.itemCount == 0 ? std::string() : fileNameOfBar(shell.barText[kFilesWindow - 1]));
}

void drawHighlightBars(Shell& shell, uint8_t choice) {
  for (uint8_t n = kPagesWindow; n <= kFilesWindow; ++n) {
    if (choice != 0 && choice != n) continue;
    highlightBar(shell, shell.window(n), true);
    if (n == kFilesWindow && !shell.initialPainting) takeCurrentFileName(shell);
  }
  // Needed besides highlightBar, which returns before setting this when the page has no tools.
  if (choice == 0 || choice == kToolsOnPageWindow) shell.run.toolInfoStale = true;
}

void showFileByName(Shell& shell, std::string_view name) {
  std::string base(name), ext;
  size_t dot = base.find('.');
  if (dot != std::string::npos) {
    ext = base.substr(dot + 1);
    base.resize(dot);
  }
  // Eight name columns and a blank, then the extension: README.TXT becomes "README   TXT".
  base.resize(9, ' ');
  std::string name12 = base + ext;
  name12.resize(12, ' ');
  WindowRecord& w = shell.window(kFilesWindow);
  uint16_t i = shell.fileManager().fileIndexOf(name12);
  if (i > 0) {
    w.currentIndex = i;
    // File 3 with the bar on row 12: 3 < 8, so the bar goes up to row 7. Otherwise the row stays
    // and the list shifts under it.
    if (int(i) < int(w.cursorRow) - kShowByNameRowsAbove) w.cursorRow = uint8_t(i + kShowByNameRowsAbove);
  } else {
    w.currentIndex = 1;
    w.cursorRow = uint8_t(w.top);
  }
  drawWindow(shell, w, RedrawContents);
  drawHighlightBars(shell, kFilesWindow);
}

void drawToolInfo(Shell& shell) {
  const int row = shell.layout.mainRow(kToolInfoRow);
  const uint8_t attr = shell.colour(ColourItem::Desktop);
  std::optional<std::string> text = shell.toolDescription ? shell.toolDescription() : std::nullopt;
  // Cleared before the early return, so that an old description goes away when there is none now.
  shell.video().write(row, 0, std::string(screen::kColumns, ' '), attr);
  if (!text) return;
  std::string shown = text->substr(0, kToolInfoWidth);
  shown.resize(kToolInfoWidth, ' ');
  shell.video().write(row, 0, kToolInfoLabel, attr);
  shell.video().write(row, kToolInfoTextCol, shown, attr);
}

}  // namespace core
