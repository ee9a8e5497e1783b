// Test fixture: a fresh home directory mapped as drive C (and a second folder as D).
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "settings/settings_block.h"

namespace core::testing {

class TestHome {
 public:
  TestHome() {
    char templ[] = "/tmp/kz_home_XXXXXX";
    root_ = ::mkdtemp(templ);
    std::filesystem::create_directories(root_ + "/c");
    std::filesystem::create_directories(root_ + "/d");
    // Deleted files go to a trash inside the home, never the user's.
    ::setenv("XDG_DATA_HOME", (root_ + "/xdg").c_str(), 1);
    ::setenv("DOS_DRIVES", ("C=" + root_ + "/c;D=" + root_ + "/d").c_str(), 1);
    dos::resetForTests();
    dos::setProgramPath(root_ + "/c/kz_main");
    (void)dos::selectDrive(2);
    (void)dos::changeDirectory("C:\\");
  }
  ~TestHome() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    ::unsetenv("DOS_DRIVES");
    ::unsetenv("DOS_CLOCK");
    ::unsetenv("DOS_MEMORY_KB");
    dos::resetForTests();
  }

  // The machine's date and time from now on ("YYYY-MM-DD HH:MM").
  void setClock(std::string_view when) const {
    ::setenv("DOS_CLOCK", std::string(when).c_str(), 1);
    dos::resetForTests();
    dos::setProgramPath(root_ + "/c/kz_main");
  }
  // A fresh installation: the settings as installed, an empty pages file, a tools file
  // with its version line and the empty command stack.
  void install(char monitor = 'C') const;

  // Host path of a file in the home directory (drive C's root).
  std::string host(std::string_view name) const { return root_ + "/c/" + std::string(name); }
  std::string driveD() const { return root_ + "/d"; }

  // Into the file of that name whatever its case, as DOS would: a second spelling beside
  // it would make case twins, which DOS shows under neither name.
  void write(std::string_view name, std::string_view bytes) const {
    const std::string had = find(name);
    std::ofstream f(had.empty() ? host(name) : had, std::ios::binary);
    f.write(bytes.data(), std::streamsize(bytes.size()));
  }
  // DOS creates names lower-case on the host; these find a file whatever its case.
  std::string read(std::string_view name) const {
    std::ifstream f(find(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  bool exists(std::string_view name) const { return !find(name).empty(); }
  std::string find(std::string_view name) const {
    for (const auto& e : std::filesystem::directory_iterator(root_ + "/c")) {
      std::string n = e.path().filename().string();
      if (n.size() == name.size() &&
          std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
        return e.path().string();
    }
    return {};
  }

 private:
  std::string root_;
};

inline void TestHome::install(char monitor) const {
  settings::SettingsBlock s = settings::initialSettings();
  settings::applyMonitorChoice(s, monitor);
  auto tree = settings::initialTreeBlock();
  write("KZ_INIT1.DAT", std::string(s.image().begin(), s.image().end()) + std::string(tree.begin(), tree.end()));
  write("KZ_PAGES.DAT", "");
  write("KZ_TOOLS.DAT", ";v3.0 \r\n");
  write("KZ_STACK.DAT", std::string_view("\0", 1));
  write("KZ_JOBS!.DAT", "Job list\r\n");
}

}  // namespace core::testing
