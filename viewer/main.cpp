// zephview: shows a text file one screen at a time, with search.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pc/terminal_console.h"
#include "viewer/zephview.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!pc::startTerminalConsole()) {
    std::fputs("zephview: run it in a terminal of at least 80 x 25 characters.\n", stderr);
    return 0;
  }
  int code = viewer::zephview(args);
  pc::stopTerminalConsole();
  return code;
}
