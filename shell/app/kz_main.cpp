// kz_main: the shell program; one optional argument whose first character picks the settings file.
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/pc/terminal_console.h"
#include "shell/app/app.h"
#include "shell/app/startup.h"

int main(int argc, char** argv) {
  if (!dos::programPath()) {
    std::fprintf(stderr, "kz_main: the program's folder lies on no DOS drive (see DOS_DRIVES)\n");
    return 1;
  }
  if (!pc::startTerminalConsole()) {
    std::fprintf(stderr, "kz_main: needs a terminal\n");
    return 1;
  }
  std::optional<std::string_view> argument;
  if (argc > 1) argument = argv[1];
  static app::App app;
  int errorlevel = app::runShell(app, argument);
  pc::stopTerminalConsole();
  return errorlevel;
}
