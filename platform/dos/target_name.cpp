// Where a copy or move lands on the host.
#include "platform/dos/target_name.h"

#include <sys/stat.h>

namespace dos {
namespace {

bool hostEntryExists(const std::string& host) {
  struct stat st{};
  return ::lstat(host.c_str(), &st) == 0;
}

}  // namespace

Error landingFor(std::string_view from, std::string_view to, TargetName name, Landing& out) {
  out = Landing{};
  if (Error e = resolve(to, out.dst, true); e != Error::None) return e;
  if (name == TargetName::AsGiven || !out.dst.device.empty() || out.dst.isDir) return Error::None;
  Resolved src;
  if (Error e = resolve(from, src); e != Error::None) return e;
  if (!src.exists || !src.device.empty() || src.isRoot) return Error::None;
  const std::string kept = joinHost(out.dst.hostParent, lastHostName(src));
  if (kept == out.dst.host) return Error::None;
  // A host name held by an entry shown under another DOS name is never taken from it:
  // then the copy gets the name DOS creates.
  if (hostEntryExists(kept)) return Error::None;
  if (out.dst.exists) out.replaced = out.dst.host;
  out.dst.host = kept;
  return Error::None;
}

}  // namespace dos
