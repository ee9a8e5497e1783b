// What the viewer takes from the shell's settings file: five colours and the row count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace viewer {

// The colours in force before the settings file is read.
struct ViewerColours {
  uint8_t text = 0x70;
  uint8_t status = 0x20;
  uint8_t find = 0x0A;
  uint8_t blanking = 0x00;  // read with the others, not used
  uint8_t dosScreen = 0x17;
};

struct ViewerSettings {
  ViewerColours colours;
  char rows[2] = {'2', '5'};
};

// "<home>\kz_init1.dat", or "\kz_init1.dat" in the current drive's root without a home.
std::string settingsFileName(std::string_view homeDir);
// Screen rows the settings ask for: 43 or 50, anything else counts as 25.
int settingsScreenRows(const ViewerSettings& s);
// Reads the viewer's colour items ("ZEPHVIEW text window" to "DOS Screen") and the
// row-count text; false when the file cannot be opened or ends before them.
bool readViewerSettings(std::string_view path, ViewerSettings& out);

}  // namespace viewer
