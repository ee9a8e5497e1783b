// DEL / ERASE: deletes the files a pattern matches; all files of a folder only
// after the user said yes; /P asks for each file.
#include "platform/command/commands.h"
#include "platform/command/console_ask.h"
#include "platform/command/deleted_for_good.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/switches.h"
#include "platform/console/console_key.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kEraseText =
    "Deletes one or more files.\n"
    "\n"
    "DEL [drive:][path]filename [/P]\n"
    "ERASE [drive:][path]filename [/P]\n"
    "\n"
    "  [drive:][path]filename  Specifies the file(s) to delete.  Specify multiple\n"
    "                          files by using wildcards.\n"
    "  /P                      Prompts for confirmation before deleting each file.\n";

// Waits for Y or N in either case and ignores other keys without echoing them. When no key can be
// read the answer counts as no, so nothing is deleted.
bool confirmAll() {
  console::outLine("All files in directory will be deleted!");
  console::out("Are you sure (Y/N)?");
  for (;;) {
    auto k = console::readConsoleKey();
    if (!k) {
      console::out("\r\n");
      return false;
    }
    char c = static_cast<char>(k->code);
    if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
      console::out(std::string(1, c) + "\r\n");
      return c == 'y' || c == 'Y';
    }
  }
}

enum { kAsk };
constexpr Switch kSwitches[] = {{"P", kAsk}};

}  // namespace

void cmdDel(Interpreter&, std::string_view args) {
  std::string pattern;
  ProgramArgs given = parseSwitches(args, kDelCommand.switches);
  if (!given.unknown.empty()) {
    console::outLine(kInvalidSwitch + upper(given.unknown));
    return;
  }
  // /P is the only switch in the table, so a given switch can only mean "ask", and its id needs no
  // test.
  const bool ask = !given.switches.empty();
  // Only the first name is used; further names on the line are ignored.
  if (!given.names.empty()) pattern = given.names.front();
  if (pattern.empty()) {
    console::outLine(kRequiredParameterMissing);
    return;
  }
  pattern = expandFolderPattern(pattern);
  std::string dir, name;
  splitDirectory(pattern, dir, name);
  // Both spellings match every name: "*.*" and the form with eight and three question marks. With
  // /P this question is skipped, since each file gets its own.
  if (!ask && (name == "*.*" || name == "????????.???")) {
    if (!confirmAll()) return;
  }
  std::vector<MatchedEntry> entries;
  // The attribute argument is 0 here, while DELTREE passes the directory, hidden and system bits.
  // The whole list is collected before the first deletion, so deleting doesn't disturb a search
  // that is still running.
  dos::Error e = matchEntries(pattern, 0, dir, entries);
  if (e != dos::Error::None) {
    // Both codes mean that nothing matched, so they share one message; other errors get their own
    // text.
    console::outLine(e == dos::Error::FileNotFound || e == dos::Error::NoMoreFiles ? kFileNotFound : errorText(static_cast<int>(e)));
    return;
  }
  for (const auto& entry : entries) {
    if (ask) {
      char k = askKey(displayPath(dir + entry.name) + ",    Delete (Y/N)?", "YN");
      // 0 or 3 (Ctrl-C) ends the whole command, while N skips just this file. Files already
      // deleted stay deleted.
      if (k == 0 || k == 3) return;
      if (k == 'N') continue;
    }
    dos::Error d = deleteFileSaying(dir + entry.name, entry.name);
    // A file that can't be deleted is reported by name and the loop goes on with the next one.
    if (d != dos::Error::None) console::outLine(errorText(static_cast<int>(d)) + " - " + entry.name);
  }
}

const InternalCommand kDelCommand{"DEL", cmdDel, true, kEraseText, {kSwitches}};
// Same function, text and switches as DEL. cmdDel parses with the switches of kDelCommand even
// when called as ERASE, so the two records must keep the same switch table.
const InternalCommand kEraseCommand{"ERASE", cmdDel, true, kEraseText, {kSwitches}};

}  // namespace command
