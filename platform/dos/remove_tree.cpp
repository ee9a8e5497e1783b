// Removing a folder with all it holds, on the host entries themselves: a link is an entry
// like a file, so the walk can never go through one.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/short_names.h"
#include "platform/dos/trash.h"

namespace dos {
namespace {

struct Walk {
  int drive = 0;
  TreeDelete how = TreeDelete::IntoTrash;
  const RefusedDelete& refused;
  std::vector<HostIdentity> path;  // the folders being walked, from the top
  size_t kept = 0;                 // files kept after the trash refused them
  std::vector<std::string> walked;  // host folders whose tables are out of date
};

Error removeFileOrLink(Walk& w, const std::string& host, const std::string& dosPath) {
  TrashRefusal why = TrashRefusal::None;
  const bool trash = w.how == TreeDelete::IntoTrash && trashEnabled();
  Error e = withCritical(w.drive, true, [&] { return trash ? moveToTrash(host, why) : unlinkHostFile(host); });
  if (e != Error::None || why == TrashRefusal::None) return e;
  if (!w.refused || !w.refused(dosPath, why)) {
    ++w.kept;
    return Error::None;
  }
  return withCritical(w.drive, true, [&] { return unlinkHostFile(host); });
}

Error removeEntry(Walk& w, const std::string& host, const std::string& dosPath) {
  struct stat st{};
  if (::lstat(host.c_str(), &st) != 0) return errno == ENOENT ? Error::None : errorFromErrno(errno);  // gone meanwhile
  if (!S_ISDIR(st.st_mode)) return removeFileOrLink(w, host, dosPath);
  const HostIdentity id{uint64_t(st.st_dev), uint64_t(st.st_ino)};
  // Only a mount can show a folder inside itself once links are not followed; it stays.
  if (std::find(w.path.begin(), w.path.end(), id) != w.path.end()) return Error::AccessDenied;
  int err = 0;
  std::shared_ptr<const DirNames> names = dirNames(host, err);
  if (!names) return withCritical(w.drive, true, [&] { return err; });
  std::vector<std::pair<std::string, std::string>> inside;  // host name, DOS name
  for (const DirEntry& e : names->entries)
    if (!e.raw.empty()) inside.emplace_back(e.raw, e.alias.empty() ? e.raw : e.alias);
  names.reset();
  // In DOS name order, as a listing shows them and the questions come.
  std::sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  w.path.push_back(id);
  w.walked.push_back(host);
  const size_t keptBefore = w.kept;
  for (const auto& [raw, alias] : inside)
    if (Error e = removeEntry(w, joinHost(host, raw), dosPath + "\\" + alias); e != Error::None) return e;
  w.path.pop_back();
  if (w.kept != keptBefore) return Error::None;
  Error e = withCritical(w.drive, true, [&] { return ::rmdir(host.c_str()) == 0 ? 0 : errno; });
  return e == Error::FileExists ? Error::AccessDenied : e;
}

}  // namespace

Error removeTree(std::string_view path, TreeDelete how, const RefusedDelete& refused) {
  Resolved r;
  if (Error e = resolve(path, r, true); e != Error::None) return e;
  if (!r.device.empty() || r.isRoot) return Error::AccessDenied;
  if (!r.exists) return r.dos.parts.empty() ? Error::PathNotFound : Error::FileNotFound;
  const auto& cur = driveDirectory(r.dos.drive);
  const auto& parts = r.dos.parts;
  if (cur.size() >= parts.size() && std::equal(parts.begin(), parts.end(), cur.begin())) return Error::RemoveCurrentDirectory;
  Walk w{r.dos.drive, how, refused, {}, 0, {}};
  Error e = removeEntry(w, r.host, formatPath(r.dos));
  for (const std::string& dir : w.walked) forgetDirTable(dir);
  forgetDirTable(r.hostParent);
  if (e == Error::None && w.kept > 0) return Error::TrashRefused;
  return e;
}

}  // namespace dos
