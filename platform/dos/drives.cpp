// Drive letters over host folders (DOS_DRIVES), the current drive and per-drive directories.
#include "platform/dos/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "platform/dos/dos_path.h"
#include "platform/dos/machine_state.h"
#include "platform/text/letter_case.h"

namespace dos {
namespace {

// Keeps the drive table behind one lazily built state object and answers questions about it for
// the other DOS services. The first call to state() reads DOS_DRIVES, or a default built from
// HOME, fills the roots through parseDriveMap, then picks the current drive and directories from
// the host folder and any session state. Drives are indexes from 0 for A to 25 for Z, so the
// default of 2 is C. Directories are kept as separate components, and an empty list means the
// root.
struct DriveState {
  bool ready = false;
  std::array<std::optional<std::string>, kDriveCount> roots;
  std::array<std::vector<std::string>, kDriveCount> dirs;
  int current = 2;
};

DriveState& state();

std::string hostCwd() {
  std::string buf(4096, '\0');
  if (!::getcwd(buf.data(), buf.size())) return "/";
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return buf;
}

// The DOS state starts where the host process stands, when that is on a drive.
void startAtHostCwd(DriveState& s) {
  // Below zero means no drive found yet; the loop stops at the first mapped letter, and C is the
  // fallback when nothing is mapped.
  s.current = -1;
  for (int d = 0; d < kDriveCount && s.current < 0; ++d)
    if (s.roots[d]) s.current = d;
  if (s.current < 0) s.current = 2;
  auto here = dosPathOfHost(hostCwd());
  if (!here || here->size() < 3) return;
  s.current = (*here)[0] - 'A';
  // A host folder too deep for DOS leaves DOS at the deepest folder above it that fits.
  std::string_view rest = std::string_view(*here).substr(3);
  // Counts the joined path, separators included: WORK and then SUB give 4, then 4 + 1 + 3 = 8. The
  // part that would pass kMaxDirectory is dropped with everything after it.
  size_t length = 0;
  std::vector<std::string> parts;
  while (!rest.empty()) {
    size_t j = rest.find('\\');
    auto part = rest.substr(0, j);
    length += (parts.empty() ? 0 : 1) + part.size();
    if (length > kMaxDirectory) break;
    parts.emplace_back(part);
    rest = j == std::string_view::npos ? std::string_view() : rest.substr(j + 1);
  }
  s.dirs[s.current] = std::move(parts);
}

// An empty string gives no parts, which is how a root directory is written, and a single trailing
// backslash adds none.
std::vector<std::string> splitDirectory(std::string_view dir) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < dir.size()) {
    size_t j = dir.find('\\', i);
    if (j == std::string_view::npos) j = dir.size();
    parts.emplace_back(dir.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

// A recorded directory that is not there (removed since, or never there) leaves the drive
// at its root, where every later command still works.
bool directoryThere(int drive, const std::string& dir) {
  if (dir.empty()) return true;
  Resolved r;
  return resolve(std::string(1, static_cast<char>('A' + drive)) + ":\\" + dir, r) == Error::None && r.exists &&
         r.isDir;
}

// Touches just the drives that are mapped here and have a recorded directory; the others keep what
// they had. A recorded drive that is out of range or unmapped leaves the current one in place.
void applyTo(DriveState& s, const MachineState& m) {
  for (int d = 0; d < kDriveCount; ++d)
    if (s.roots[d] && m.dirs[d])
      s.dirs[d] = directoryThere(d, *m.dirs[d]) ? splitDirectory(*m.dirs[d]) : std::vector<std::string>();
  if (m.drive >= 0 && m.drive < kDriveCount && s.roots[m.drive]) s.current = m.drive;
}

// Gives the object without starting it, for callers that must not trigger the reading of
// DOS_DRIVES.
DriveState& raw() {
  static DriveState& s = *new DriveState;  // still there for the exit handler
  return s;
}

DriveState& state() {
  DriveState& s = raw();
  if (!s.ready) {
    // Set before the work below, so that a helper that comes back into state() gets this object
    // instead of starting the set-up again.
    s.ready = true;
    const char* env = std::getenv("DOS_DRIVES");
    std::string text;
    if (env && *env) {
      text = env;
    } else {
      const char* home = std::getenv("HOME");
      text = std::string("C=") + (home && *home ? home : "/") + ";D=/";
    }
    for (auto& [drive, root] : parseDriveMap(text, hostCwd())) s.roots[drive] = root;
    // A program of a running session starts where the session stands.
    const auto& taken = sessionMachineState();
    if (!taken || taken->drive < 0 || !s.roots[taken->drive]) startAtHostCwd(s);
    // Comes after the host folder has been applied, so that the session's directories win over it.
    if (taken) applyTo(s, *taken);
  }
  return s;
}

}  // namespace

// Works on the text alone and never asks the file system, so symbolic links are not followed.
// "/a/b/../c" becomes "/a/c", ".." at the top is dropped, and an empty path becomes "/".
std::string normalizeHostPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    auto part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (auto p : parts) {
    out += '/';
    out += p;
  }
  return out.empty() ? "/" : out;
}

// With cwd "/home/u", "c=work;D=/" gives drive 2 at "/home/u/work" and drive 3 at "/". "C=" is too
// short to count as an entry.
std::vector<std::pair<int, std::string>> parseDriveMap(std::string_view text, std::string_view cwd) {
  std::vector<std::pair<int, std::string>> out;
  size_t i = 0;
  while (i <= text.size()) {
    size_t j = text.find(';', i);
    if (j == std::string_view::npos) j = text.size();
    auto entry = text.substr(i, j - i);
    i = j + 1;
    if (entry.size() < 3 || entry[1] != '=') continue;
    char letter = text::upper(entry[0]);
    if (letter < 'A' || letter > 'Z') continue;
    std::string host(entry.substr(2));
    if (host[0] != '/') host = std::string(cwd) + "/" + host;
    int drive = letter - 'A';
    std::string root = normalizeHostPath(host);
    bool seen = false;
    for (auto& [d, r] : out)
      if (d == drive) {
        // A letter given twice keeps its first position in the list but takes the later folder.
        r = root;
        seen = true;
      }
    if (!seen) out.emplace_back(drive, root);
  }
  return out;
}

std::optional<std::string> driveRoot(int drive) {
  if (drive < 0 || drive >= kDriveCount) return std::nullopt;
  return state().roots[drive];
}

// Hands out the live list, so changes made through it change the drive's directory. The index is
// not checked and must be 0 to 25.
std::vector<std::string>& driveDirectory(int drive) { return state().dirs[drive]; }

// Assigns into the same object, which clears ready, so the next state() call reads the environment
// again.
void resetDrives() { raw() = DriveState{}; }

// Asks raw(), because state() would start the drives and make the answer true.
bool drivesStarted() { return raw().ready; }

void collectDriveState(MachineState& m) {
  DriveState& s = state();
  m.drive = s.current;
  for (int d = 0; d < kDriveCount; ++d) {
    if (!s.roots[d]) continue;
    std::string dir;
    for (const auto& p : s.dirs[d]) {
      if (!dir.empty()) dir += '\\';
      dir += p;
    }
    // A drive at its root is recorded as an empty string, which applyTo tells apart from a drive
    // with no record.
    m.dirs[d] = dir;
  }
}

void applyDriveState(const MachineState& m) { applyTo(state(), m); }

int currentDrive() { return state().current; }

bool driveMapped(int drive) { return driveRoot(drive).has_value(); }

Error driveStatus(int drive) {
  if (drive == -1) drive = currentDrive();
  auto root = driveRoot(drive);
  if (!root) return Error::InvalidDrive;
  struct stat st{};
  // The folder must be both listable and enterable, hence read and execute access together.
  if (::stat(root->c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(root->c_str(), R_OK | X_OK) != 0)
    return Error::NotReady;
  return Error::None;
}

// As DOS does, any mapped drive can be selected; readiness shows on first use.
Error selectDrive(int drive) {
  if (!driveMapped(drive)) return Error::InvalidDrive;
  state().current = drive;
  return Error::None;
}

// A drive of -1 means the current one. The result has no drive letter or leading backslash, and
// out is left alone when the drive is not mapped.
Error currentDirectory(int drive, std::string& out) {
  if (drive == -1) drive = currentDrive();
  if (!driveMapped(drive)) return Error::InvalidDrive;
  out.clear();
  for (const auto& p : state().dirs[drive]) {
    if (!out.empty()) out += '\\';
    out += p;
  }
  return Error::None;
}

}  // namespace dos
