// What the shared machine state costs a program of the restart chain: taking it at its start
// (read and parse the session's file, stand where it says), giving it back at its end
// (write it again), and the parent's taking it again after a child.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/machine_state.h"

namespace {

// Drive C with a home four levels deep, and a session file standing there with the clock set.
class BenchSession {
 public:
  BenchSession() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "machinebench.XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data());
    std::filesystem::create_directories(root_ + "/c/vortalix/docs/letters/old");
    std::filesystem::create_directories(root_ + "/d");
    file_ = root_ + "/machine";
    std::ofstream(file_) << "VORTALIX machine 1\ndrive C\ndir C VORTALIX\\DOCS\\LETTERS\\OLD\ndir D \n"
                            "clock 123456789000\nverify off\nbreak off\nend\n";
    ::setenv("DOS_DRIVES", ("C=" + root_ + "/c;D=" + root_ + "/d").c_str(), 1);
    ::setenv("DOS_MACHINE", file_.c_str(), 1);
    dos::resetForTests();
  }
  ~BenchSession() {
    ::unsetenv("DOS_MACHINE");
    dos::resetForTests();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  std::string root_, file_;
};

// A program's start: the state it takes before its first DOS call that needs it.
void BM_ProgramTakesStateAtStart(benchmark::State& state) {
  BenchSession session;
  for (auto _ : state) {
    state.PauseTiming();
    dos::resetForTests();  // a new program: nothing taken yet
    state.ResumeTiming();
    benchmark::DoNotOptimize(dos::currentDrive());
    benchmark::DoNotOptimize(dos::now());
  }
}
BENCHMARK(BM_ProgramTakesStateAtStart)->Unit(benchmark::kMicrosecond);

// A program's end, or a parent before it starts a child, after a change of directory: the
// file is written again.
void BM_ProgramGivesChangedStateBack(benchmark::State& state) {
  BenchSession session;
  bool deep = false;
  for (auto _ : state) {
    state.PauseTiming();
    dos::changeDirectory((deep = !deep) ? "C:\\VORTALIX" : "C:\\VORTALIX\\DOCS");
    state.ResumeTiming();
    dos::giveBackMachineState();
  }
}
BENCHMARK(BM_ProgramGivesChangedStateBack)->Unit(benchmark::kMicrosecond);

// The same with nothing changed since the state was taken: the file is left as it is.
void BM_ProgramGivesUnchangedStateBack(benchmark::State& state) {
  BenchSession session;
  benchmark::DoNotOptimize(dos::currentDrive());
  for (auto _ : state) dos::giveBackMachineState();
}
BENCHMARK(BM_ProgramGivesUnchangedStateBack)->Unit(benchmark::kMicrosecond);

// A parent after its child has ended.
void BM_ParentTakesStateAgain(benchmark::State& state) {
  BenchSession session;
  benchmark::DoNotOptimize(dos::currentDrive());
  for (auto _ : state) dos::takeMachineStateAgain();
}
BENCHMARK(BM_ParentTakesStateAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
