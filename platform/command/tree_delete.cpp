// Deleting folders with their contents.
#include "platform/command/tree_delete.h"

#include <vector>

#include "platform/command/file_match.h"
#include "platform/command/path_join.h"

namespace command {

// Empties a folder depth first, then removes it: deleteTree calls itself for subfolders and hands
// files to deleteAnyFile, which first clears attributes. The first failed listing or deletion ends
// the walk, and what was deleted before it stays deleted.
dos::Error deleteAnyFile(const std::string& path, uint8_t attr) {
  if (attr & (dos::kReadOnly | dos::kHidden | dos::kSystem)) dos::setAttributes(path, attr & dos::kArchive);
  return dos::deleteFile(path);
}

dos::Error deleteTree(const std::string& folder) {
  std::string dir;
  std::vector<MatchedEntry> entries;
  dos::Error e = matchEntries(joinPath(folder, "*.*"), dos::kDirectory | dos::kHidden | dos::kSystem, dir, entries);
  // Finding no entries is no failure: the empty folder must still be removed below.
  if (e != dos::Error::None && e != dos::Error::FileNotFound) return e;
  for (const auto& entry : entries) {
    // Following these would recurse into the folder itself and its parent.
    if (entry.name == "." || entry.name == "..") continue;
    std::string path = joinPath(folder, entry.name);
    dos::Error r = entry.attr & dos::kDirectory ? deleteTree(path) : deleteAnyFile(path, entry.attr);
    if (r != dos::Error::None) return r;
  }
  uint8_t attr = 0;
  if (dos::getAttributes(folder, attr) == dos::Error::None && (attr & (dos::kReadOnly | dos::kHidden | dos::kSystem)))
    dos::setAttributes(folder, dos::kDirectory);
  return dos::removeDirectory(folder);
}

}  // namespace command
