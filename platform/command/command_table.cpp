// The table of internal commands and the split of a line into command name and rest.
#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

constexpr InternalCommand kCommands[] = {
    {"BREAK", cmdBreak, true},  {"CALL", cmdCall, true},     {"CD", cmdCd, true},
    {"CHCP", cmdChcp, true},    {"CHDIR", cmdCd, true},      {"CLS", cmdCls, true},
    {"COPY", cmdCopy, true},    {"CTTY", cmdCtty, true},     {"DATE", cmdDate, true},
    {"DEL", cmdDel, true},      {"DIR", cmdDir, true},       {"ECHO", cmdEcho, true},
    {"ERASE", cmdDel, true},    {"EXIT", cmdExit, true},     {"FOR", cmdFor, false},
    {"GOTO", cmdGoto, true},    {"IF", cmdIf, false},        {"LH", cmdLoadhigh, false},
    {"LOADHIGH", cmdLoadhigh, false}, {"MD", cmdMd, true},   {"MKDIR", cmdMd, true},
    {"PATH", cmdPath, true},    {"PAUSE", cmdPause, true},   {"PROMPT", cmdPrompt, true},
    {"RD", cmdRd, true},        {"REM", cmdRem, false},      {"REN", cmdRen, true},
    {"RENAME", cmdRen, true},   {"RMDIR", cmdRd, true},      {"SET", cmdSet, true},
    {"SHIFT", cmdShift, true},  {"TIME", cmdTime, true},     {"TRUENAME", cmdTruename, true},
    {"TYPE", cmdType, true},    {"VER", cmdVer, true},       {"VERIFY", cmdVerify, true},
    {"VOL", cmdVol, true},
};

bool endsWord(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '=' || c == '+' || c == '/' ||
         c == '<' || c == '>' || c == '|';
}

// After an internal command's name these also end it: "ECHO.", "CD..", "CD\DOS".
bool endsInternalName(char c) {
  return c == '.' || c == '\\' || c == ':' || c == '"' || c == '[' || c == ']';
}

}  // namespace

const InternalCommand* findInternalCommand(std::string_view name) {
  std::string key = upper(name);
  for (const auto& c : kCommands)
    if (c.name == key) return &c;
  return nullptr;
}

CommandWord splitCommandWord(std::string_view line) {
  line = trimLeft(line);
  size_t end = 0;
  while (end < line.size() && !endsWord(line[end])) ++end;
  CommandWord w;
  w.name = std::string(line.substr(0, end));
  w.rest = line.substr(end);
  w.internal = findInternalCommand(w.name);
  if (w.internal) return w;
  std::string word = upper(w.name);
  for (const auto& c : kCommands) {
    if (word.size() > c.name.size() && word.starts_with(c.name) && endsInternalName(word[c.name.size()])) {
      w.name = std::string(line.substr(0, c.name.size()));
      w.rest = line.substr(c.name.size());
      w.internal = &c;
      return w;
    }
  }
  return w;
}

std::string errorText(int dosError) {
  switch (static_cast<dos::Error>(dosError)) {
    case dos::Error::FileNotFound: return kFileNotFound;
    case dos::Error::PathNotFound: return kPathNotFound;
    case dos::Error::TooManyOpenFiles: return "Too many open files";
    case dos::Error::AccessDenied: return "Access denied";
    case dos::Error::InvalidDrive: return kInvalidDrive;
    case dos::Error::NotSameDevice: return "Not same device";
    case dos::Error::WriteProtect: return kWriteProtectError;
    case dos::Error::NotReady: return "Drive not ready";
    case dos::Error::DiskFull: return "Insufficient disk space";
    case dos::Error::FileExists: return "File exists";
    default: return kGeneralFailure;
  }
}

}  // namespace command
