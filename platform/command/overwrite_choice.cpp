// The overwrite question of COPY, MOVE and XCOPY.
#include "platform/command/overwrite_choice.h"

#include <algorithm>

#include "platform/command/console_ask.h"
#include "platform/command/interpreter.h"
#include "platform/command/program_words.h"
#include "platform/command/switches.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// COPYCMD's /-Y, else its /Y, counts wherever it stands, glued to other text or in quotes
// too: the preset is cut before every '/', and a piece that begins with one is it.
enum { kNotYes, kYes, kOther };
constexpr Switch kPresetSwitches[] = {
    {"-Y", kNotYes, SwitchValue::Text}, {"Y", kYes, SwitchValue::Text}, {"", kOther, SwitchValue::Text}};

}  // namespace

OverwriteChoice overwriteChoice(Interpreter& in, int commandLineChoice) {
  OverwriteChoice c;
  int choice = commandLineChoice;
  if (choice == 0) {
    const ProgramArgs preset = parseSwitches(splitAtSlashes(dos::getEnv("COPYCMD").value_or("")), {kPresetSwitches});
    auto has = [&](int id) {
      return std::any_of(preset.switches.begin(), preset.switches.end(), [&](const GivenSwitch& s) { return s.id == id; });
    };
    if (has(kNotYes))
      choice = -1;
    else if (has(kYes))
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
