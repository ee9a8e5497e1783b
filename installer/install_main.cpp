// The install program: takes the terminal, runs the installation, gives it back.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "installer/install.h"
#include "platform/pc/terminal_console.h"
#include "platform/screen/display.h"
#include "platform/screen/terminal_session.h"
#include "platform/text/trim.h"

namespace {

// The final page as text, down to the cursor, trailing blanks dropped.
std::vector<std::string> finalPage() {
  screen::Screen& s = screen::video();
  std::vector<std::string> rows;
  for (int r = 0; r < s.cursorRow() && r < s.rows(); ++r) {
    rows.push_back(text::trimRight(s.readText(r, 0, screen::kColumns)));
  }
  return rows;
}

}  // namespace

int main() {
  // The first program of a terminal session leaves the alternate screen at its end, and
  // the installer's last words with it; those are then repeated on the normal screen.
  bool ownsSession = !screen::insideTerminalSession();
  if (!pc::startTerminalConsole()) {
    std::fputs("install: run it in a terminal of at least 80 x 25 characters.\n", stderr);
    return 0;
  }
  installer::runInstall();
  std::vector<std::string> page = finalPage();
  pc::stopTerminalConsole();
  if (ownsSession) {
    for (const std::string& row : page) std::printf("%s\n", row.c_str());
  }
  return 0;
}
