// Collecting find first / next results for the file commands.
#include "platform/command/file_match.h"

#include "platform/command/dos_text.h"

namespace command {

dos::Error matchEntries(std::string_view pattern, uint8_t mask, std::string& dir, std::vector<MatchedEntry>& out) {
  std::string name;
  splitDirectory(pattern, dir, name);
  out.clear();
  dos::FindData fd;
  dos::Error e = dos::findFirst(pattern, mask, fd);
  while (e == dos::Error::None) {
    out.push_back({fd.name, fd.attr, fd.size64, fd.date, fd.time});
    e = dos::findNext(fd);
  }
  // Once an entry is in, whatever ended the search counts as success; with none, NoMoreFiles
  // becomes FileNotFound, so None never comes with an empty list.
  if (!out.empty()) return dos::Error::None;
  return e == dos::Error::NoMoreFiles ? dos::Error::FileNotFound : e;
}

std::string expandFolderPattern(std::string_view pattern) {
  std::string s(pattern);
  // Tested first because back() below is undefined on an empty string.
  if (s.empty()) return "*.*";
  if (hasWildcards(s)) return s;
  char last = s.back();
  // No backslash is added: "C:" gives "C:*.*", the drive's current directory, not its root.
  if (last == '\\' || last == ':') return s + "*.*";
  uint8_t attr = 0;
  // A name whose attributes cannot be read stays as typed, like a plain file.
  if (dos::getAttributes(s, attr) == dos::Error::None && (attr & dos::kDirectory)) return s + "\\*.*";
  return s;
}

}  // namespace command
