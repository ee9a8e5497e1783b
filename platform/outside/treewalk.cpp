// treewalk: runs a command line in the current directory and in every directory below
// it, through the command interpreter (never a host shell). Ends with the highest
// errorlevel any run gave.
#include <stdlib.h>

#include <set>
#include <string>
#include <vector>

#include "platform/console/console_out.h"
#include "platform/console/messages.h"
#include "platform/dos/dos.h"
#include "platform/text/utf8.h"

namespace {

std::vector<std::string> subdirectories(const std::string& dir) {
  std::vector<std::string> dirs;
  std::string spec = dir;
  if (spec.back() != '\\') spec += '\\';
  dos::FindData fd;
  for (dos::Error e = dos::findFirst(spec + "*.*", dos::kDirectory | dos::kHidden | dos::kSystem, fd);
       e == dos::Error::None; e = dos::findNext(fd)) {
    if ((fd.attr & dos::kDirectory) && fd.name != "." && fd.name != "..") dirs.push_back(spec + fd.name);
  }
  return dirs;
}

// The folder behind a DOS directory, so that a host link back up the tree is walked once.
std::string realFolder(const std::string& dir) {
  std::string host;
  if (dos::hostPath(dir, host) != dos::Error::None) return dir;
  char* real = ::realpath(host.c_str(), nullptr);
  if (!real) return host;
  std::string r(real);
  ::free(real);
  return r;
}

// Depth first, each directory before the ones below it.
bool walk(const std::string& dir, const std::string& line, int& highest, std::set<std::string>& seen) {
  if (!seen.insert(realFolder(dir)).second) return true;
  // A run may have left DOS on another drive, which the machine keeps for us too.
  if (dos::selectDrive(dir[0] - 'A') != dos::Error::None || dos::changeDirectory(dir) != dos::Error::None) {
    console::outLine(std::string(console::kInvalidDirectory) + " - " + dir);
    return true;  // the other directories still get their run
  }
  int level = 0;
  if (dos::runCommandLine(line, level) != dos::Error::None) {
    console::outLine("Cannot start the command interpreter");
    return false;
  }
  if (level > highest) highest = level;
  for (const auto& sub : subdirectories(dir))
    if (!walk(sub, line, highest, seen)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    console::outLine("Usage: treewalk command line  (runs it in this directory and every one below)");
    return 1;
  }
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += text::toCp437(argv[i]);
  }
  std::string start;
  if (dos::fullPath(".", start) != dos::Error::None) {
    console::outLine(console::kInvalidDirectory);
    return 1;
  }
  int highest = 0;
  std::set<std::string> seen;
  bool ok = walk(start, line, highest, seen);
  dos::selectDrive(start[0] - 'A');
  dos::changeDirectory(start);
  return ok ? highest : 255;
}
