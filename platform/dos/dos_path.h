// DOS path parsing, resolution to host paths through the alias tables, and back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace dos {

// Longest canonical path DOS handles ("C:\" and the directories), and the longest current
// directory (without drive and leading backslash).
constexpr size_t kMaxPath = 79;
constexpr size_t kMaxDirectory = 63;
constexpr size_t kMaxPathInput = 127;
// The widest 8.3 name: "NAME.EXT" is 8 characters, the dot and 3.
constexpr size_t kNameWidth = 12;

struct DosPath {
  int drive = 0;
  std::vector<std::string> parts;  // canonical 8.3 components, "." and ".." applied
};

// Upper-cases a name with the country table, cuts it to 8.3 and checks its characters.
// False for a name DOS refuses (wildcards too, unless allowed).
bool canonicalName(std::string_view in, std::string& out, bool allowWild = false);
// The device a canonical name stands for (any extension), or "".
std::string_view deviceOf(std::string_view canonical);

Error parsePath(std::string_view path, DosPath& out, bool allowWildLast = false);
std::string formatPath(const DosPath& p);           // "C:\DIR\FILE.TXT"
std::string formatDirectory(const DosPath& p);      // "DIR\FILE.TXT"
bool hasWildcards(std::string_view name);

struct Resolved {
  DosPath dos;
  std::string hostParent;  // host folder that holds the last component
  std::string host;        // host path of the entry (its would-be name when missing)
  std::string device;      // "NUL", "CON", ... when the last component is a device
  bool exists = false;
  bool isDir = false;
  bool isRoot = false;
  // Missing, but an entry made under the name would not be shown as it: entries that
  // compete for the name gave it up (one of them may hold the host name DOS would make).
  bool inDispute = false;
};

// Resolves a DOS path. The directories on the way must exist (else PathNotFound); the last
// component may be missing. Raises the critical error for a drive that is not ready.
Error resolve(std::string_view path, Resolved& r, bool writing = false, bool allowWildLast = false);
// The host file behind a device name ("/dev/null" for NUL and the printer and serial ports).
std::string deviceHostPath(std::string_view device);
// Joins a host folder and a raw name.
std::string joinHost(const std::string& dir, std::string_view name);
// The host name of a resolved entry in its folder `hostParent`.
std::string_view lastHostName(const Resolved& r);

}  // namespace dos
