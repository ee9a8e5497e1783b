// Test helper: a fresh host folder mounted as drive C (and more drives on request).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos.h"

namespace dos {

// While it lives, deletes go into the trash (XDG_DATA_HOME's, which TestFolder puts in its
// folder), whatever DOS_TRASH the test run set.
class TrashOn {
 public:
  TrashOn() {
    if (const char* v = ::getenv("DOS_TRASH")) old_ = v;
    ::unsetenv("DOS_TRASH");
  }
  ~TrashOn() {
    if (old_) ::setenv("DOS_TRASH", old_->c_str(), 1);
  }
  TrashOn(const TrashOn&) = delete;
  TrashOn& operator=(const TrashOn&) = delete;

 private:
  std::optional<std::string> old_;
};

class TestFolder {
 public:
  TestFolder() {
    if (const char* old = ::getenv("DOS_DRIVES")) {
      hadDrives_ = true;
      oldDrives_ = old;
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "dostest.XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data());
    // Deleted files go to a trash beside the folder (on its file system), never the user's.
    if (const char* old = ::getenv("XDG_DATA_HOME")) oldData_ = old;
    std::string data = (std::filesystem::temp_directory_path() / "dostrash.XXXXXX").string();
    data_ = ::mkdtemp(data.data());
    ::setenv("XDG_DATA_HOME", data_.c_str(), 1);
    mount("C=" + root_);
  }
  ~TestFolder() {
    std::error_code ec;
    // Read-only files and folders must not stop the clean-up.
    for (auto& e : std::filesystem::recursive_directory_iterator(root_, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
    std::filesystem::remove_all(data_, ec);
    if (oldData_) ::setenv("XDG_DATA_HOME", oldData_->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    // An enclosing folder keeps its drives.
    if (hadDrives_) ::setenv("DOS_DRIVES", oldDrives_.c_str(), 1);
    else ::unsetenv("DOS_DRIVES");
    resetForTests();
  }
  // Maps drives as DOS_DRIVES would ("C=...;E=...") and starts the DOS state over.
  void mount(const std::string& map) {
    ::setenv("DOS_DRIVES", map.c_str(), 1);
    resetForTests();
  }
  const std::string& root() const { return root_; }
  // The home trash of the files deleted meanwhile ($XDG_DATA_HOME/Trash), and a path in it.
  std::string trash(const std::string& rel = {}) const { return data_ + "/Trash" + (rel.empty() ? "" : "/" + rel); }
  std::string path(const std::string& rel) const { return root_ + "/" + rel; }
  void file(const std::string& rel, const std::string& content = "x") const {
    std::filesystem::create_directories(std::filesystem::path(path(rel)).parent_path());
    std::ofstream(path(rel), std::ios::binary) << content;
  }
  void dir(const std::string& rel) const { std::filesystem::create_directories(path(rel)); }
  bool exists(const std::string& rel) const { return std::filesystem::exists(std::filesystem::symlink_status(path(rel))); }
  std::string read(const std::string& rel) const {
    std::ifstream in(path(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A sparse file of `size` bytes: zeros, which take no room, but for `marks` at their
  // offsets; false when the host cannot make it.
  bool sparse(const std::string& rel, uint64_t size, const std::vector<std::pair<uint64_t, std::string>>& marks = {}) const {
    int fd = ::open(path(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    for (const auto& [at, text] : marks)
      ok = ok && ::pwrite(fd, text.data(), text.size(), static_cast<off_t>(at)) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && ok;
  }
  // `count` bytes at `offset` (fewer at the end).
  std::string readAt(const std::string& rel, uint64_t offset, size_t count) const {
    std::string bytes(count, '\0');
    int fd = ::open(path(rel).c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n = fd < 0 ? 0 : ::pread(fd, bytes.data(), count, static_cast<off_t>(offset));
    if (fd >= 0) ::close(fd);
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
  }

 private:
  std::string root_;
  std::string data_;
  std::optional<std::string> oldData_;
  bool hadDrives_ = false;
  std::string oldDrives_;
};

}  // namespace dos
