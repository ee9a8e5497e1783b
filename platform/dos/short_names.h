// 8.3 names for host directory entries: the alias rule, the per-directory alias table and
// the host names DOS creates.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/dos/alias_index.h"

namespace dos {

// The country upper-case table for CP437 bytes.
uint8_t upper437(uint8_t c);
// Its inverse for the pairs it maps, plus A-Z.
uint8_t lower437(uint8_t c);

// The aliases of one directory's host names, in the order given; "" for a name that gets
// none. A pure function of the set of names: the order of the input does not matter. A
// name that fits 8.3 is its own alias, one where only the extension is long has it cut to
// three ("IMG_0001.JPE"); any other gets a hashed alias made from its own bytes
// ("LON~K3F9.TXT"). Entries that ask for one alias all give it up and take their next
// ones (hashed, then a wider hashed form "LO~K3F7Q.TXT"), so that no entry ever takes
// over the alias another one showed a moment before.
std::vector<std::string> makeAliases(const std::vector<std::string>& rawNames);

struct DirEntry {
  std::string alias;  // "NAME.EXT", CP437; "" for an entry that found no free alias
  std::string raw;    // host name, raw bytes; "" for a hole left by a removed entry
  bool maybeDirectory = true;  // false only when the listing said it is no directory
  bool firstChoice = true;     // the alias is the first one the name asked for
};

// Entries in alias order: what one search found.
struct DirTable {
  std::vector<DirEntry> entries;
  const DirEntry* find(std::string_view alias) const;
};

// One host directory as DOS sees it, dot-names left out. DOS's own creates, deletes and
// renames change it in place, so each costs the entries it touches, not the directory.
struct DirNames {
  std::deque<DirEntry> entries;  // in no order; `byAlias` points into it
  std::vector<uint32_t> holes;   // entries free for the next name
  AliasIndex byAlias;
  // Aliases some entry asked for and did not get: only a change at one of them, or of an
  // entry that did not get its first choice, can move another entry's alias, so only
  // then are all of them worked out again.
  std::unordered_set<std::string> contested;
  std::vector<uint32_t> unaliased;  // entries that found no free alias
  size_t count = 0;

  const DirEntry* find(std::string_view alias) const;
  // By host name, through the aliases the name asks for in turn.
  const DirEntry* findRaw(std::string_view raw) const;
  // The entry a canonical DOS name stands for: the one with that alias, or, for a name
  // with characters no alias holds, the one whose host name DOS would create for it.
  const DirEntry* lookup(std::string_view canonical) const;
  size_t size() const { return count; }
};

// The names of a host directory, read again when the directory's mtime changes. On
// failure returns nullptr and sets `err` to the errno.
std::shared_ptr<const DirNames> dirNames(const std::string& hostDir, int& err);
// After DOS itself added or removed the host entry `raw` of a directory: its table, if
// one is kept, follows without reading the directory again.
void noteAdded(const std::string& hostDir, std::string_view raw, bool directory);
void noteRemoved(const std::string& hostDir, std::string_view raw);
// Drops a directory's table after a change whose outcome is not known.
void forgetDirTable(const std::string& hostDir);
void clearDirTables();

// The host name DOS creates for a canonical 8.3 name: lower case, CP437 to UTF-8.
std::string hostNameFor(std::string_view canonical);

}  // namespace dos
