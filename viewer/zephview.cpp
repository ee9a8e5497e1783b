// Start-up, failure messages and the way out of the viewer.
#include "viewer/zephview.h"

#include <algorithm>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/display.h"
#include "platform/text/letter_case.h"
#include "viewer/dos_file.h"
#include "viewer/view_screen.h"
#include "viewer/viewer_settings.h"

namespace viewer {

namespace {

// Text rows between the title line and the command line.
int textRowsFor(int screenRows) { return screenRows - 2; }

// A failure: the message on row 0, the command line below the text area, then any key.
void showFailure(std::string_view message, const ViewerColours& colours, int textRows) {
  screen::Screen& s = screen::video();
  s.setCursorShape(screen::CursorShape::Hidden);
  drawStatusRow(s, 0, message, colours.status);
  drawStatusRow(s, textRows + 1, kCommandLine, colours.status);
  input::readKey();
}

// The DOS screen is left behind in its own colour, blinking back on, cursor at the top.
void leave(const ViewerColours& colours) {
  screen::Screen& s = screen::video();
  s.fill({0, 0, s.rows() - 1, screen::kColumns - 1}, ' ', colours.dosScreen);
  s.setBlink(true);
  s.setCursor(0, 0);
  s.setCursorShape(screen::CursorShape::Normal);
  screen::present();
}

}  // namespace

std::string upperCased(std::string_view name) {
  return text::upper(name);
}

int zephview(const std::vector<std::string>& args, ViewOptions options) {
  ViewerSettings settings;
  int textRows = textRowsFor(screen::video().rows());
  const std::string name = args.empty() ? std::string() : upperCased(args[0]);
  // Without a file name there is nothing to show: the settings are not even opened.
  if (name.empty()) {
    showFailure(kFileNotFound, settings.colours, textRows);
    leave(settings.colours);
    return 0;
  }
  const std::string home = args.size() > 1 ? args[1] : std::string();
  if (!readViewerSettings(settingsFileName(home), settings)) {
    showFailure(kSettingsNotFound, settings.colours, textRows);
    leave(settings.colours);
    return 0;
  }
  // The text rows follow the settings; without an EGA/VGA the mode stays at 25 rows and
  // they follow the screen. (A VGA may give 50 rows where "43" asks for 41 text rows.)
  const int wanted = settingsScreenRows(settings);
  textRows = textRowsFor(std::min(wanted, screen::setVideoRows(wanted)));
  const ViewerColours& colours = settings.colours;

  DosFile file;
  if (file.open(name) != dos::Error::None) {
    showFailure(kFileNotFound, colours, textRows);
    leave(colours);
    return 0;
  }
  // The driver is there for the wheel only: the viewer shows no pointer.
  input::mouseReset();
  Viewer view(file, titleLine(name), colours, textRows, options);
  view.run();
  file.close();
  leave(colours);
  return 0;
}

}  // namespace viewer
