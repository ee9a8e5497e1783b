// The install program: takes the terminal, runs the installation, gives it back.
#include "installer/install.h"
#include "platform/input/console.h"

int main() {
  input::startTerminalConsole();
  installer::runInstall();
  input::stopTerminalConsole();
  return 0;
}
