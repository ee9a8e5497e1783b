// CHOICE: shows a prompt and waits for one of a set of keys; the errorlevel is the key's
// place in the set (1 for the first), 255 after an error, 0 for Ctrl+C.
#include <string>

#include "platform/command/commands.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"
#include "platform/command/switches.h"
#include "platform/console/console_key.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Waits for the user to choose one of a set of choices.\n"
    "\n"
    "CHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]\n"
    "\n"
    "/C[:]choices Specifies allowable keys. Default is YN\n"
    "/N           Do not display choices and ? at end of prompt string.\n"
    "/S           Treat choice keys as case sensitive.\n"
    "/T[:]c,nn    Default choice to c after nn seconds\n"
    "text         Prompt string to display\n"
    "\n"
    "ERRORLEVEL is set to offset of key user presses in choices.\n";

constexpr int kChoiceError = 255;

// The time-out key and the pressed key both go through this, and runChoice capitalizes the key set
// to match, so without /S "y" finds "Y".
char folded(char c, bool caseSensitive) {
  return caseSensitive ? c : static_cast<char>(dos::upperCase(static_cast<uint8_t>(c)));
}

enum { kKeys, kNoKeys, kCaseSensitive, kTimeout };
constexpr Switch kSwitches[] = {
    {"C", kKeys, SwitchValue::Text}, {"N", kNoKeys}, {"S", kCaseSensitive}, {"T", kTimeout, SwitchValue::Text}};

}  // namespace

int runChoice(Interpreter& in, std::string_view args) {
  std::string keys = "YN";
  bool showKeys = true, caseSensitive = false, timed = false;
  char timeoutKey = 0;
  int seconds = 0;
  std::string text;
  ProgramArgs given = parseSwitches(args, kChoiceProgram.switches);
  for (const auto& w : given.names) {
    // Quotes are dropped only as a pair around a whole word; a lone quote stays. The words are
    // then joined with single blanks.
    std::string word = w.size() >= 2 && w.front() == '"' && w.back() == '"' ? w.substr(1, w.size() - 2) : w;
    text += (text.empty() ? "" : " ") + word;
  }
  // A repeated switch overrides the one before. Folding the keys has to wait until after this
  // loop, since /S may follow /C or /T.
  for (const auto& s : given.switches) {
    if (s.id == kKeys) {
      keys = s.value;
      if (keys.empty()) {
        console::outLine("CHOICE: invalid choice switch syntax. Expected form: /C[:]choices");
        return kChoiceError;
      }
    } else if (s.id == kNoKeys) {
      showKeys = false;
    } else if (s.id == kCaseSensitive) {
      caseSensitive = true;
    } else {
      const std::string& timeout = s.value;
      // One key, a comma and one or two digits: "Y,5" and "Y,30" pass, "Y,100" is too long. The
      // wait is thus at most 99 seconds, and stoi below gets nothing but digits.
      bool good = timeout.size() >= 3 && timeout.size() <= 4 && timeout[1] == ',';
      for (size_t i = 2; good && i < timeout.size(); ++i)
        good = timeout[i] >= '0' && timeout[i] <= '9';
      if (!good) {
        console::outLine("CHOICE: Incorrect timeout syntax.  Expected form Tc,nn or T:c,nn");
        return kChoiceError;
      }
      timed = true;
      timeoutKey = timeout[0];
      seconds = std::stoi(timeout.substr(2));
    }
  }
  if (!given.unknown.empty()) {
    console::outLine("CHOICE: invalid switch - " + given.unknown);
    return kChoiceError;
  }
  if (!caseSensitive) keys = upper(keys);
  // Keeps the key loop sound: a time-out must find its key in the set, or it would beep and then
  // wait for a key instead of answering.
  if (timed && keys.find(folded(timeoutKey, caseSensitive)) == std::string::npos) {
    console::outLine("CHOICE: Timeout default not in specified (or default) choices.");
    return kChoiceError;
  }
  // No blank is put between text and keys: "Continue" with the default set shows as
  // "Continue[Y,N]?".
  std::string prompt = text;
  if (showKeys) {
    prompt += '[';
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i) prompt += ',';
      prompt += keys[i];
    }
    prompt += "]?";
  }
  console::out(prompt);
  for (;;) {
    bool timedOut = false;
    // The limit is in milliseconds, with -1 for none. It is worked out anew on each pass, so
    // clearing `timed` after a wrong key takes effect here.
    auto k = console::readConsoleKeyWithin(timed ? seconds * 1000 : -1, timedOut);
    char c = 0;
    if (timedOut || (!k && timed)) {  // with no one left to press a key the time is up at once
      c = folded(timeoutKey, caseSensitive);
    } else if (!k) {
      console::out("\r\n");
      return kChoiceError;  // no one left to answer
    } else if (k->code == 0x03 || k->code == input::key::CtrlBreak) {
      // The 0 can't be mistaken for a choice, as those start at 1; the flag passes the break on to
      // the interpreter.
      console::out("^C\r\n");
      in.breakRequested = true;
      return 0;
    } else if (k->code <= 0xFF) {
      c = folded(static_cast<char>(k->code), caseSensitive);
    }
    // Keys with codes above 0xFF leave c at 0 and count as wrong ones. If a letter is in the set
    // twice, its first place is the one returned.
    size_t at = c ? keys.find(c) : std::string::npos;
    if (at == std::string::npos) {
      console::out("\a");
      timed = false;  // a key was pressed: the time-out no longer runs
      continue;
    }
    // Shows the key as it stands in the set, not as typed: "n" against YN prints "N" and returns
    // 2.
    console::out(std::string(1, keys[at]) + "\r\n");
    return static_cast<int>(at) + 1;
  }
}

const DosProgram kChoiceProgram{"CHOICE", runChoice, kUsage, {kSwitches}};

}  // namespace command
