// zephysno: asks its arguments as a question and waits for Y or N; errorlevel 1 for
// yes, 0 for no (also when the input ends).
#include <string>

#include "platform/console/console_key.h"
#include "platform/console/console_out.h"
#include "platform/text/utf8.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    console::outLine("Usage: zephysno question text  (errorlevel 1 = Y, 0 = N)");
    return 2;
  }
  std::string question;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) question += ' ';
    question += text::toCp437(argv[i]);
  }
  console::out(question + " ");
  for (;;) {
    auto key = console::readConsoleKey();
    char c = key ? static_cast<char>(key->code & 0xFF) : 'N';
    if (key && key->code > 0xFF) continue;
    if (c == 3) c = 'N';  // Ctrl+C answers no
    if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
      bool yes = c == 'y' || c == 'Y';
      console::outLine(yes ? "Y" : "N");
      return yes ? 1 : 0;
    }
  }
}
