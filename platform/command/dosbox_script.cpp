// Writing the configuration and the run batch of a DOSBox run.
#include "platform/command/dosbox_script.h"

#include "platform/command/dos_text.h"

namespace command {

namespace {

// A batch line takes "%" as the start of a variable; "%%" is one.
std::string batchText(std::string_view s) {
  std::string out;
  for (char c : s) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

bool printableAscii(std::string_view s) {
  for (char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// A host path among the host's variables (HOME=/root, PATH=/usr/bin:/bin): a slash
// before a lower-case letter, a digit, a dot or another slash, where a DOS switch
// (DIRCMD=/O:N /W) has a capital.
bool looksLikeHostPath(std::string_view value) {
  for (size_t i = 0; i + 1 < value.size(); ++i) {
    char next = value[i + 1];
    if (value[i] == '/' && ((next >= 'a' && next <= 'z') || (next >= '0' && next <= '9') || next == '.' || next == '/'))
      return true;
  }
  return value == "/";
}

}  // namespace

bool plainHostFolder(std::string_view folder) {
  if (folder.empty() || folder.front() != '/') return false;
  for (char c : folder) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::vector<std::pair<std::string, std::string>> dosboxEnvironment(
    const std::vector<std::pair<std::string, std::string>>& environment) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [rawName, value] : environment) {
    std::string name = upper(rawName);
    if (name.empty() || name == "COMSPEC" || name.starts_with("DOS_")) continue;
    if (!printableAscii(name) || !printableAscii(value) || looksLikeHostPath(value)) continue;
    if (name.find_first_of(" =<>|\"%") != std::string::npos || value.find_first_of("<>|") != std::string::npos)
      continue;
    std::string v = name == "PATH" ? value + (value.empty() || value.back() == ';' ? "" : ";") + "Z:\\" : value;
    if (std::string_view("SET ").size() + name.size() + 1 + v.size() > 127) continue;
    // PATH first: DOSBox's environment is small, and a program finds its helpers by it.
    if (name == "PATH")
      out.insert(out.begin(), {name, v});
    else
      out.emplace_back(name, v);
  }
  return out;
}

std::string dosboxConfig(const DosboxJob& job) {
  std::string c;
  c += "[sdl]\nfullscreen=false\noutput=surface\n";
  if (job.headless) {
    c += "[cpu]\ncycles=max\n";
    c += "[mixer]\nnosound=true\n";
    c += "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n";
    c += "[sblaster]\nsbtype=none\noplmode=none\n";
    c += "[gus]\ngus=false\n";
  }
  c += "[midi]\nmpu401=none\nmididevice=none\n";
  c += "[autoexec]\n@echo off\n";
  for (const auto& [letter, folder] : job.mounts) c += std::string("mount ") + letter + " " + folder + "\n";
  c += std::string("mount ") + job.privateDrive + " " + job.privateFolder + "\n";
  c += std::string("call ") + job.privateDrive + ":\\" + std::string(kRunBatch) + "\n";
  c += "exit\n";
  return c;
}

std::optional<std::string> runBatch(const DosboxJob& job) {
  for (char c : job.tail)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return std::nullopt;
  std::string own = std::string(1, job.privateDrive) + ":\\";
  std::string b = "@ECHO OFF\r\n";
  for (const auto& [name, value] : job.environment) b += "SET " + name + "=" + batchText(value) + "\r\n";
  for (const auto& [letter, dir] : job.directories)
    if (!dir.empty()) b += std::string("CD ") + letter + ":" + batchText(dir) + "\r\n";
  b += std::string(1, job.drive) + ":\r\n";
  b += "CD \\" + batchText(job.directory.starts_with('\\') ? job.directory.substr(1) : job.directory) + "\r\n";
  // Redirections go first: an unclosed quote in the tail would take in one after it.
  std::string line;
  if (job.outputToFile) line += ">" + own + std::string(kOutputFile) + " ";
  if (job.inputFromFile) line += "<" + own + std::string(kInputFile) + " ";
  line += batchText(job.program);
  if (!job.tail.empty()) line += (job.tail.front() == ' ' ? "" : " ") + batchText(job.tail);
  b += line + "\r\n";
  // A program's change of drive or directory outlasts it, as on a PC.
  std::string dirs = own + std::string(kDirectoriesFile);
  b += "CD >" + dirs + "\r\n";
  // DOSBox's "CD D:" names no directory: each drive's is read standing on it.
  b += std::string(1, job.drive) + ":\r\nCD >>" + dirs + "\r\n";
  for (const auto& [letter, dir] : job.directories) b += std::string(1, letter) + ":\r\nCD >>" + dirs + "\r\n";
  // IF ERRORLEVEL n holds for n and above: the first that holds, from the top, is it.
  std::string level = own + std::string(kErrorlevelFile);
  for (int n = 255; n >= 1; --n) b += "IF ERRORLEVEL " + std::to_string(n) + " GOTO E" + std::to_string(n) + "\r\n";
  b += "ECHO 0>" + level + "\r\nEXIT\r\n";
  for (int n = 255; n >= 1; --n)
    b += ":E" + std::to_string(n) + "\r\nECHO " + std::to_string(n) + ">" + level + "\r\nEXIT\r\n";
  return b;
}

}  // namespace command
