// Benchmarks of the DOS services over host folders.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"

namespace {

// A temporary drive C with a 1,800-entry folder (a mix of plain 8.3 names and long names
// that need aliases) and a chain of folders 7 levels deep, as deep as DOS's 79 characters
// take with hashed aliases.
class BenchDrive {
 public:
  BenchDrive() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dosbench.XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data());
    std::filesystem::create_directories(root_ + "/big");
    for (int i = 0; i < 1800; ++i) {
      std::string name = i % 3 == 0 ? "Long report number " + std::to_string(i) + ".text"
                                     : "f" + std::to_string(i) + ".dat";
      std::ofstream(root_ + "/big/" + name) << i;
    }
    std::string deep = root_;
    for (int i = 0; i < 7; ++i) deep += "/Lvl " + std::to_string(i);
    std::filesystem::create_directories(deep);
    std::ofstream(deep + "/target.txt") << "x";
    // Folders changed a moment ago are read again on every use; a settled drive is the
    // case worth measuring.
    for (auto& e : std::filesystem::recursive_directory_iterator(root_))
      if (e.is_directory()) settle(e.path().string());
    settle(root_);
    ::setenv("DOS_DRIVES", ("C=" + root_).c_str(), 1);
    dos::resetForTests();
  }
  ~BenchDrive() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string& root() const { return root_; }
  static void settle(const std::string& dir) {
    struct timespec t[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, dir.c_str(), t, 0);
  }

 private:
  std::string root_;
};

BenchDrive& drive() {
  // Built on the first call and shared by the benchmarks here, which call this before their timed
  // loops so that creating the files isn't measured.
  static BenchDrive d;
  return d;
}

void BM_FindAllIn1800EntryFolder(benchmark::State& state) {
  drive();
  for (auto _ : state) {
    dos::FindData fd;
    int n = 0;
    for (dos::Error e = dos::findFirst("C:\\BIG\\*.*", dos::kHidden | dos::kSystem | dos::kDirectory, fd);
         e == dos::Error::None; e = dos::findNext(fd))
      ++n;
    // 1,800 files plus the "." and ".." entries DOS lists in a subdirectory. The loop above stops
    // on an error just as at the end of the list, so this count is what tells a broken search from
    // a complete one.
    if (n != 1802) state.SkipWithError("wrong entry count");
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * 1802);
}
BENCHMARK(BM_FindAllIn1800EntryFolder)->Unit(benchmark::kMillisecond);

void BM_FindPatternIn1800EntryFolder(benchmark::State& state) {
  drive();
  for (auto _ : state) {
    dos::FindData fd;
    int n = 0;
    for (dos::Error e = dos::findFirst("C:\\BIG\\LO*.TEX", 0, fd); e == dos::Error::None; e = dos::findNext(fd)) ++n;
    if (n != 600) state.SkipWithError("wrong match count");
  }
}
BENCHMARK(BM_FindPatternIn1800EntryFolder)->Unit(benchmark::kMicrosecond);

// The alias table built from scratch, as after the folder changed.
void BM_AliasTableOf1800EntryFolder(benchmark::State& state) {
  drive();
  for (auto _ : state) {
    dos::resetForTests();
    std::string host;
    // One lookup is enough to need the table; f1.dat exists because 1 % 3 is not 0.
    if (dos::hostPath("C:\\BIG\\F1.DAT", host) != dos::Error::None) state.SkipWithError("lookup failed");
  }
}
BENCHMARK(BM_AliasTableOf1800EntryFolder)->Unit(benchmark::kMillisecond);

const char* kDeepPath = "C:\\LVL~3UG7\\LVL~E7A9\\LVL~P7V4\\LVL~DB1R\\LVL~C7H8\\LVL~GBJF\\LVL~EOQP\\TARGET.TXT";

void BM_ResolvePath7LevelsDeep(benchmark::State& state) {
  drive();
  std::string host;
  for (auto _ : state) {
    if (dos::hostPath(kDeepPath, host) != dos::Error::None) state.SkipWithError("resolution failed");
    benchmark::DoNotOptimize(host);
  }
}
BENCHMARK(BM_ResolvePath7LevelsDeep)->Unit(benchmark::kMicrosecond);

void BM_HostPathBackToDos7LevelsDeep(benchmark::State& state) {
  drive();
  std::string host;
  dos::hostPath(kDeepPath, host);
  for (auto _ : state) {
    auto p = dos::dosPathOfHost(host);
    if (!p) state.SkipWithError("no DOS path");
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_HostPathBackToDos7LevelsDeep)->Unit(benchmark::kMicrosecond);

}  // namespace
