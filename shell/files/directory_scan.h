// One search of a DOS directory, shared by the directory tree and the file window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "shell/files/message_sink.h"

namespace files {

// No directory shows more entries than this.
constexpr size_t kMaxListedEntries = 1800;

struct FoundEntry {
  std::string name;  // NAME.EXT as DOS shows it
  uint8_t attr = 0;
  uint16_t date = 0;
  uint16_t time = 0;
  uint64_t size = 0;
  dos::HostIdentity identity;  // what the host knew the entry by when it was found
  bool link = false;           // a host link, shown as what it points to
};

struct ScanResult {
  dos::Error error = dos::Error::None;  // None also when nothing matched
  bool overLimit = false;
  std::vector<FoundEntry> entries;
  // With StoredBitsLater: what reads the bits of entries marked dos::kStoredBitsUnread.
  std::shared_ptr<const dos::LaterAttributes> later;
  bool ok() const { return error == dos::Error::None; }
};

enum class ScanKind {
  Everything,
  DirectoriesOnly,
  // Everything, leaving the hidden, system and archive bits to be read when shown.
  EverythingStoredBitsLater,
  // Everything, as many entries as there are: what a tree copy copies is no window's list.
  Unlimited,
};

// Searches `pattern` (a DOS pattern, with or without a path) for hidden, system and
// directory entries as well as plain files; skips volume labels and names beginning with
// '.', and (but for Unlimited) stops with the limit's message at entry 1,801.
ScanResult scanDirectory(std::string_view pattern, ScanKind kind, MessageSink& sink);

// Whether the entry a DOS path names is a host link (shown as what it points to).
bool isHostLink(std::string_view path);

// "C:\" + "*.*" or "C:\DOS" + "*.*" as one search pattern.
std::string patternIn(std::string_view directory, std::string_view pattern);

}  // namespace files
