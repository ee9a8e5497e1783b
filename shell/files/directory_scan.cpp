// One search of a DOS directory, shared by the directory tree and the file window.
#include "shell/files/directory_scan.h"

#include <algorithm>

#include "platform/text/trim.h"

namespace files {

namespace {
// Runs a DOS find-first/find-next search and copies the entries it keeps into a list. The scan
// kind picks the find-first variant, and findNext then carries the same FindData on until it
// returns an error or the limit stops the loop. Running out of matches is not reported as an
// error, so ok() tells an empty result from a failed search. patternIn builds the pattern for such
// a search from a directory.
constexpr std::string_view kTooManyEntries =
    "Only the first 1800 files found in this directory can be shown. Sorry!";
constexpr uint8_t kSearchAttributes = dos::kHidden | dos::kSystem | dos::kDirectory;
}  // namespace

std::string patternIn(std::string_view directory, std::string_view pattern) {
  std::string text = text::trimRight(directory);
  // "C:" gets no backslash, since "C:\*.*" would search the root and not the drive's current
  // directory.
  if (!text.empty() && text.back() != '\\' && text.back() != ':') text.push_back('\\');
  text += pattern;
  return text;
}

bool isHostLink(std::string_view path) {
  dos::FindData fd;
  return dos::findFirst(path, kSearchAttributes, fd) == dos::Error::None && fd.link;
}

ScanResult scanDirectory(std::string_view pattern, ScanKind kind, MessageSink& sink) {
  ScanResult result;
  dos::FindData fd;
  dos::Error error = kind == ScanKind::DirectoriesOnly ? dos::findFirstDirectories(pattern, kSearchAttributes, fd)
                     : kind == ScanKind::EverythingStoredBitsLater
                         ? dos::findFirstLeavingStoredBits(pattern, kSearchAttributes, fd)
                         : dos::findFirst(pattern, kSearchAttributes, fd);
  result.later = fd.later;
  result.entries.reserve(std::min(fd.pending.size(), kMaxListedEntries + 1));
  while (error == dos::Error::None) {
    bool keep = !fd.name.empty() && fd.name[0] != '.' && (fd.attr & dos::kVolume) == 0;
    if (keep && kind == ScanKind::DirectoriesOnly) keep = (fd.attr & dos::kDirectory) != 0;
    if (keep) {
      // Tested before adding, so exactly 1,800 entries give no message. Skipped entries do not
      // count towards the limit.
      if (result.entries.size() == kMaxListedEntries && kind != ScanKind::Unlimited) {
        result.overLimit = true;
        sink.message(kTooManyEntries);
        break;
      }
      result.entries.push_back({fd.name, fd.attr, fd.date, fd.time, fd.size64, fd.identity, fd.link});
    }
    error = dos::findNext(fd);
  }
  // An empty match ends with "file not found" or "no more files"; DOS uses either.
  if (error != dos::Error::None && error != dos::Error::NoMoreFiles &&
      error != dos::Error::FileNotFound)
    result.error = error;
  return result;
}

}  // namespace files
