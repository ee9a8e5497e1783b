// The trash as DOS sees it: the files deleted from a directory, and bringing one back.
#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/attributes.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/errors.h"
#include "platform/dos/short_names.h"
#include "platform/dos/trash.h"

namespace dos {
namespace {

// "REPORT.TXT" -> "REPORT~1.TXT", "LONGNAME.TXT" -> "LONGNA~1.TXT", "LONGNA~10.TXT" cut to 8.
std::string numberedName(std::string_view name, int n) {
  size_t dot = name.find('.');
  std::string base(name.substr(0, dot));
  std::string ext = dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
  const std::string tail = "~" + std::to_string(n);
  base.resize(std::min(base.size(), 8 - tail.size()));
  return base + tail + ext;
}

bool hostEntryExists(const std::string& host) {
  struct stat st{};
  return ::lstat(host.c_str(), &st) == 0;
}

}  // namespace

Error listTrash(std::string_view pattern, std::vector<TrashedFile>& out) {
  out.clear();
  Resolved r;
  if (Error e = resolve(pattern, r, false, true); e != Error::None) return e;
  if (r.dos.parts.empty() || !r.device.empty()) return Error::FileNotFound;
  const std::string namePattern = r.dos.parts.back();
  DosPath dir = r.dos;
  dir.parts.pop_back();
  std::string dosDir = formatPath(dir);
  if (!dosDir.ends_with('\\')) dosDir += '\\';
  for (TrashEntry& t : trashedFrom(r.hostParent)) {
    TrashedFile f;
    f.hostName = t.original.substr(t.original.rfind('/') + 1);
    if (f.hostName.empty() || f.hostName.starts_with('.')) continue;  // DOS never shows a dot-name
    // The name the file had in its directory, as far as it depends on its own host name.
    f.name = makeAliases({f.hostName})[0];
    if (f.name.empty() || !wildcardMatch(namePattern, f.name)) continue;
    struct stat st{};
    if (::lstat(t.kept.c_str(), &st) != 0) continue;
    f.attr = attributesOf(t.kept, st);
    f.size = uint64_t(st.st_size);
    packHostTime(st.st_mtime, f.date, f.time);
    packHostTime(t.deleted, f.deletedDate, f.deletedTime);
    f.deletedAt = t.deleted;
    f.dir = dosDir;
    f.kept = std::move(t.kept);
    f.record = std::move(t.record);
    out.push_back(std::move(f));
  }
  std::stable_sort(out.begin(), out.end(), [](const TrashedFile& a, const TrashedFile& b) {
    return a.deletedAt != b.deletedAt ? a.deletedAt > b.deletedAt : a.name < b.name;
  });
  return Error::None;
}

Error undeleteFile(const TrashedFile& file, std::string& restoredAs) {
  Resolved r;
  if (Error e = resolve(file.dir, r, true); e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
  if (!r.exists || !r.isDir) return Error::PathNotFound;
  const std::string hostDir = r.host;
  TrashEntry entry{file.kept, file.record, joinHost(hostDir, file.hostName), 0};
  for (int n = 0; n < 1000; ++n) {
    int err = 0;
    std::shared_ptr<const DirNames> table = dirNames(hostDir, err);
    if (!table) return withCritical(r.dos.drive, true, [&] { return err; }, true);
    // Its own host name when no entry has it (beside a case twin the two then show under
    // hashed names), else the first free NAME~n.
    std::string hostName = file.hostName;
    if (n > 0) {
      const std::string name = numberedName(file.name, n);
      if (table->lookup(name) || table->contested.count(name)) continue;
      hostName = hostNameFor(name);
    }
    const std::string target = joinHost(hostDir, hostName);
    if (hostEntryExists(target)) continue;
    Error e = withCritical(r.dos.drive, true, [&] {
      int moved = restoreFromTrash(entry, target);
      return moved == EEXIST ? 0 : moved;
    });
    forgetDirTable(hostDir);
    if (e != Error::None) return e;
    if (hostEntryExists(file.kept)) continue;  // the name was taken after all
    table = dirNames(hostDir, err);
    const DirEntry* restored = table ? table->findRaw(hostName) : nullptr;
    restoredAs = restored ? restored->alias : file.name;
    return Error::None;
  }
  return Error::AccessDenied;
}

}  // namespace dos
