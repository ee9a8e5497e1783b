// What the viewer draws: the title line, the command line, text rows and messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen/screen.h"

namespace viewer {

// The command line; the four arrows are the glyphs 18h, 19h, 1Ah and 1Bh.
constexpr std::string_view kCommandLine =
    " Commands:  \x18, \x19, \x1a, \x1b, Page Up, Page Down, Home, End, F(ind), A(gain), Q(uit)  ";
constexpr std::string_view kSearchPrompt = " String to Search for (from top of file):";
constexpr int kSearchPromptWidth = 79;
constexpr int kSearchFieldColumn = 42;
constexpr int kSearchFieldWidth = 37;
constexpr std::string_view kNotFound = " String Not Found!";
constexpr std::string_view kFileNotFound =
    " File not found, or could not be opened!  Hit any key to exit...";
constexpr std::string_view kSettingsNotFound =
    " VORTALIX initialization file not found or could not be opened!";

// The 22-column title field, then the file name, padded to 80 columns.
std::string titleLine(std::string_view fileName);

// Writes text from column 0 over a row cleared to `width` columns in attr.
void drawStatusRow(screen::Screen& s, int row, std::string_view text, uint8_t attr,
                   int width = screen::kColumns);

// Clears the row in attr and writes the bytes of a line that remain after the horizontal
// offset: a TAB moves on to the next multiple of 8 columns, every other byte is a glyph.
void drawTextRow(screen::Screen& s, int row, std::string_view bytes, uint8_t attr);

}  // namespace viewer
