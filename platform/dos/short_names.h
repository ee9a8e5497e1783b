// 8.3 names for host directory entries: the alias rule, the per-directory alias table and
// the host names DOS creates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The country upper-case table for CP437 bytes.
uint8_t upper437(uint8_t c);
// Its inverse for the pairs it maps, plus A-Z.
uint8_t lower437(uint8_t c);

// The aliases of one directory's host names, in the order given; "" for a name that gets
// none. A pure function of the set of names: order of the input does not matter.
std::vector<std::string> makeAliases(const std::vector<std::string>& rawNames);

struct DirEntry {
  std::string alias;  // "NAME.EXT", CP437
  std::string raw;    // host name, raw bytes
  bool maybeDirectory = true;  // false only when the listing said it is no directory
};

// One host directory as DOS sees it: dot-names left out, sorted by alias.
struct DirTable {
  std::vector<DirEntry> entries;
  const DirEntry* find(std::string_view alias) const;
  const DirEntry* findRaw(std::string_view raw) const;
};

// The table of a host directory, read again when the directory's mtime changes. On
// failure returns nullptr and sets `err` to the errno.
std::shared_ptr<const DirTable> dirTable(const std::string& hostDir, int& err);
// Drops a directory's table after DOS changed it.
void forgetDirTable(const std::string& hostDir);
void clearDirTables();

// The host name DOS creates for a canonical 8.3 name: lower case, CP437 to UTF-8.
std::string hostNameFor(std::string_view canonical);

}  // namespace dos
