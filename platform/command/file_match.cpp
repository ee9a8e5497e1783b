// Collecting find first / next results for the file commands.
#include "platform/command/file_match.h"

#include "platform/command/dos_text.h"

namespace command {

dos::Error matchEntries(std::string_view spec, uint8_t mask, std::string& dir, std::vector<MatchedEntry>& out) {
  std::string name;
  splitDirectory(spec, dir, name);
  out.clear();
  dos::FindData fd;
  dos::Error e = dos::findFirst(spec, mask, fd);
  while (e == dos::Error::None) {
    out.push_back({fd.name, fd.attr, fd.size, fd.date, fd.time});
    e = dos::findNext(fd);
  }
  if (!out.empty()) return dos::Error::None;
  return e == dos::Error::NoMoreFiles ? dos::Error::FileNotFound : e;
}

std::string expandFolderSpec(std::string_view spec) {
  std::string s(spec);
  if (s.empty()) return "*.*";
  if (hasWildcards(s)) return s;
  char last = s.back();
  if (last == '\\' || last == ':') return s + "*.*";
  uint8_t attr = 0;
  if (dos::getAttributes(s, attr) == dos::Error::None && (attr & dos::kDirectory)) return s + "\\*.*";
  return s;
}

}  // namespace command
