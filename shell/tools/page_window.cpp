// The Pages and Tools on Page windows: their lines, the page switch on a bar move, tool info.
#include "shell/tools/page_window.h"

#include <cctype>

#include "shell/core/main_screen.h"
#include "shell/tools/pages_file.h"
#include "shell/tools/tools_file.h"

namespace tools {

// Connects the two page windows to the page state through callbacks that the shell calls when it
// draws or moves a bar. Moving the Pages bar loads that page and redraws the reference window,
// whose lines come from referenceLineText; moving the reference bar redraws the tool info, for
// which toolDescription looks up the selected tool.
std::string referenceLineText(const ToolReference& r, char hotkeyCase) {
  char hotkey = r.hotkey;
  // Changes a copy, so the stored reference keeps its upper-case letter; a space stays a space.
  if (hotkeyCase == 'A') hotkey = static_cast<char>(std::tolower(static_cast<unsigned char>(hotkey)));
  std::string text(1, hotkey);
  text.push_back(' ');
  text += paddedToolName(r.name);
  return text;
}

std::optional<std::string> toolDescription(core::Shell& shell, ToolsState& tools) {
  const core::WindowRecord& w = shell.window(core::kToolsOnPageWindow);
  if (w.currentIndex < 1 || w.currentIndex > tools.pages.refs.size()) return std::nullopt;
  const ToolReference& r = tools.pages.refs[w.currentIndex - 1];
  if (r.name.empty() || !findTool(shell, tools.dataFiles, r.name)) return std::nullopt;
  std::vector<ToolLine> lines = readToolLines(shell, tools.dataFiles, 1);
  if (lines.empty() || lines[0].type != 'D') return std::nullopt;
  return lines[0].text;
}

void installPageWindows(core::Shell& shell, ToolsState& tools) {
  core::WindowRecord& pages = shell.window(core::kPagesWindow);
  core::WindowRecord& refs = shell.window(core::kToolsOnPageWindow);
  pages.lineText = [&tools](uint16_t index) {
    return index >= 1 && index <= tools.pages.names.size() ? paddedPageName(tools.pages.names[index - 1])
                                                            : std::string(kPageNameLength, ' ');
  };
  refs.lineText = [&shell, &tools](uint16_t index) {
    return index >= 1 && index <= tools.pages.refs.size()
               ? referenceLineText(tools.pages.refs[index - 1], shell.settings.hotkeyCase())
               : std::string(kReferenceSize, ' ');
  };
  // Another page under the bar: its references replace the shown ones at once.
  pages.onMove = [&shell, &tools]() {
    loadCurrentPage(shell, tools.dataFiles, tools.pages);
    core::WindowRecord& w = shell.window(core::kToolsOnPageWindow);
    core::drawWindow(shell, w, core::RedrawContents);
    core::drawHighlightBars(shell, core::kToolsOnPageWindow);
    core::drawToolInfo(shell);
  };
  // The window's second title row names the page its references come from.
  refs.drawContents = [&shell, &tools]() {
    core::WindowRecord& w = shell.window(core::kToolsOnPageWindow);
    core::drawListWindow(shell, w);
    const int row = w.top - 1;
    shell.video().writeChars(row, w.left + 1, paddedPageName(tools.pages.shownName));
  };
  refs.onMove = [&shell]() { core::drawToolInfo(shell); };
  shell.toolDescription = [&shell, &tools]() { return toolDescription(shell, tools); };
  shell.writeModifiedPage = [&shell, &tools]() { writePageIfModified(shell, tools.dataFiles, tools.pages); };
}

}  // namespace tools
