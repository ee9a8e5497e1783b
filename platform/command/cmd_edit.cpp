// EDIT: the host's editor on the file's host path: $VISUAL, else $EDITOR, else the first
// of the usual editors that is installed; in safety mode one in its restricted mode. It
// gets an argument vector, never a shell.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/host_path.h"
#include "platform/command/messages.h"
#include "platform/command/switches.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Starts the editor, which creates and changes ASCII files.\n"
    "\n"
    "EDIT [[drive:][path]filename]\n"
    "\n"
    "  [drive:][path]filename  Specifies the ASCII file to edit.\n"
    "\n"
    "The editor is the one named by VISUAL or EDITOR, else one installed on\n"
    "this computer.\n";

// /B /G /H /NOHI, and any other switch, are passed over: the host editor has its own looks.
enum { kLooks };
constexpr Switch kSwitches[] = {{"", kLooks, SwitchValue::Text}};

constexpr char kInvalidFilename[] = "Invalid filename - ";
constexpr const char* kUsualEditors[] = {"editor", "nano", "vim", "vi", "micro", "mcedit", "ne", "jed", "emacs"};

// The switch of an editor's restricted mode (no shell, no filters, no programs), told by
// the name its program really has: /usr/bin/vi and "editor" are links to one editor or
// another. Nothing for an editor that has no such mode.
std::optional<std::string> restrictedSwitch(const std::string& program) {
  std::error_code ec;
  std::string name = std::filesystem::canonical(program, ec).filename().string();
  if (ec) return std::nullopt;
  auto is = [&](std::string_view base) { return name == base || name.starts_with(std::string(base) + "."); };
  if (is("vim") || is("rvim") || is("nvim")) return "-Z";
  if (is("nano") || is("rnano")) return "--restricted";
  return std::nullopt;
}

// The editor as program and first arguments; "code -w" is two words. In safety mode only
// an editor run in its restricted mode: the user's if it has one, else the first usual one.
std::vector<std::string> editorCommand(bool restricted) {
  auto take = [&](std::vector<std::string> words) -> std::vector<std::string> {
    if (!restricted) return words;
    auto on = restrictedSwitch(words[0]);
    if (!on) return {};
    words.insert(words.begin() + 1, *on);
    return words;
  };
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    auto value = dos::getEnv(variable);
    if (!value || trim(*value).empty()) continue;
    std::vector<std::string> words = dos::splitCommandTail(*value);
    if (words.empty()) continue;
    if (words[0].find('/') == std::string::npos) {
      auto found = findOnHostPath(words[0]);
      if (!found) continue;
      words[0] = *found;
    }
    if (auto command = take(std::move(words)); !command.empty()) return command;
  }
  for (const char* name : kUsualEditors)
    if (auto found = findOnHostPath(name))
      if (auto command = take({*found}); !command.empty()) return command;
  return {};
}

}  // namespace

int runEdit(Interpreter&, std::string_view args) {
  const std::vector<std::string> words = parseSwitches(args, kEditProgram.switches).names;
  if (words.size() > 1) {
    console::outLine(kTooManyParameters + words[1]);
    return 1;
  }
  auto safety = dos::getEnv(dos::kSafetyModeVariable);
  bool restricted = safety && !safety->empty();
  std::vector<std::string> command = editorCommand(restricted);
  if (command.empty()) {
    console::outLine(restricted ? "No editor with a restricted mode found: in safety mode EDIT opens vim or nano only"
                       : "No editor found: set VISUAL or EDITOR to the editor to use");
    return 1;
  }
  std::vector<std::string> argv(command.begin() + 1, command.end());
  if (!words.empty()) {
    std::string host;
    std::string name = words[0];
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (hasWildcards(name)) {
      console::outLine(kInvalidFilename + upper(name));
      return 1;
    }
    if (dos::Error e = dos::hostPath(name, host); e != dos::Error::None) {
      console::outLine(errorText(static_cast<int>(e)) + " - " + upper(name));
      return 1;
    }
    uint8_t attr = 0;
    if (dos::getAttributes(name, attr) == dos::Error::None && (attr & dos::kDirectory)) {
      console::outLine(kInvalidFilename + upper(name));
      return 1;
    }
    argv.push_back(host);
  }
  int level = 0;
  if (dos::execArgs(command[0], argv, level) != dos::Error::None) {
    console::outLine(kBadCommand);
    return 1;
  }
  return level;
}

const DosProgram kEditProgram{"EDIT", runEdit, kUsage, {kSwitches}};

}  // namespace command
