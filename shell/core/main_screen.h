// The main screen: its fixed paint, the windows' drawing on the redraw mask, bars, info elements.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/core/shell.h"

namespace core {

// What drawWindow draws: bit 0 the window's contents, bits 1-12 the information
// elements, bit 13 the frame colours.
enum RedrawBits : uint16_t {
  RedrawContents = 0x0001,
  RedrawVariableO = 0x0002,
  RedrawVariable1 = 0x0004,
  RedrawFileCount = 0x0008,
  RedrawTotalSize = 0x0010,
  RedrawFreeSpace = 0x0020,
  RedrawMask = 0x0040,
  RedrawPath = 0x0080,
  RedrawVariable2 = 0x0100,
  RedrawOrder = 0x0200,
  RedrawFileMeaning = 0x0400,
  RedrawTaggedCount = 0x0800,
  RedrawTarget = 0x1000,
  RedrawFrames = 0x2000,
  RedrawAllElements = 0x1FFE,
  // The navigation loop's redraw: all but %o, Free and the mask.
  RedrawWhileNavigating = 0x3F9C,
};

// Layout for the loaded row count: window bottoms, page sizes, the Tools on Page
// capacity and the saved bar rows. Once, after the settings are loaded.
void adjustLayoutForRows(Shell& shell);
// The message box and tool list group moves down 8 (6) rows with extra rows.
void shiftPopups(Shell& shell, bool on);

void paintMainScreen(Shell& shell);
void drawWindow(Shell& shell, WindowRecord& w, uint16_t mask);
// The generic renderer over the window's lineText hook.
void drawListWindow(Shell& shell, WindowRecord& w);
void highlightBar(Shell& shell, WindowRecord& w, bool on);
// 0: the bars of the four main windows; 1-4: that window's.
void drawHighlightBars(Shell& shell, uint8_t choice);
// The current file name (%i) from the Files window's bar text.
void takeCurrentFileName(Shell& shell);
std::string fileNameOfBar(std::string_view barText);
// Moves the Files bar to the named file (not found: the first entry).
void showFileByName(Shell& shell, std::string_view name);
// The tool information line; the description comes from the tools subsystem's hook.
void drawToolInfo(Shell& shell);

// Information-element texts.
std::string numberElement(uint64_t n, int width);
std::string pathElement(std::string_view path, int width);
void drawElement(Shell& shell, int bit);

}  // namespace core
