// The overwrite question of COPY, MOVE and XCOPY.
#include "platform/command/overwrite_choice.h"

#include "platform/command/console_ask.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"
#include "platform/dos/dos.h"

namespace command {

OverwriteChoice overwriteChoice(Interpreter& in, int commandLineChoice) {
  OverwriteChoice c;
  int choice = commandLineChoice;
  if (choice == 0) {
    std::string preset = upper(trim(dos::getEnv("COPYCMD").value_or("")));
    if (preset.find("/-Y") != std::string::npos)
      choice = -1;
    else if (preset.find("/Y") != std::string::npos)
      choice = 1;
  }
  c.ask = choice == 0 ? in.currentBatch() == nullptr : choice < 0;
  return c;
}

bool confirmOverwrite(OverwriteChoice& c, const std::string& name, bool& stop) {
  stop = false;
  if (!c.ask || c.all) return true;
  char k = askKey("Overwrite " + name + " (Yes/No/All)?", "YNA");
  if (k == 0 || k == 3) {
    stop = true;
    return false;
  }
  if (k == 'A') c.all = true;
  return k != 'N';
}

}  // namespace command
