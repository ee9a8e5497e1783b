// What running a genuine DOS program costs against a host program: the interpreter runs
// a command line naming each, found as DOS finds programs, and takes its errorlevel.
// The DOS program's cost is DOSBox's start and end; the host program's a fork and exec.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/command/interpreter.h"
#include "platform/dos/dos.h"

namespace {

class BenchDrive {
 public:
  BenchDrive() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dosboxbench.XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data());
    std::ofstream(root_ + "/el5.com", std::ios::binary) << "\xB8\x05\x4C\xCD\x21";  // exit with errorlevel 5
    std::filesystem::copy_file("/bin/true", root_ + "/hosttrue.exe");
    ::setenv("DOS_DRIVES", ("C=" + root_).c_str(), 1);
    ::setenv("DISPLAY", "", 1);
    ::setenv("WAYLAND_DISPLAY", "", 1);
    dos::resetForTests();
    dos::changeDirectory("C:\\");
  }
  ~BenchDrive() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  std::string root_;
};

void run(benchmark::State& state, const char* line, int errorlevel) {
  BenchDrive drive;
  command::Interpreter in;
  for (auto _ : state) {
    in.errorlevel = -1;
    in.runCommandLine(line);
    if (in.errorlevel != errorlevel) state.SkipWithError("the program did not run");
  }
}

void BM_HostProgramRun(benchmark::State& state) { run(state, "hosttrue", 0); }
BENCHMARK(BM_HostProgramRun)->Unit(benchmark::kMillisecond);

void BM_DosProgramRun(benchmark::State& state) {
  if (!dos::findHostProgram("dosbox")) return state.SkipWithError("dosbox is not installed");
  run(state, "el5", 5);
}
BENCHMARK(BM_DosProgramRun)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
