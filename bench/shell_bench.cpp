// Shell timings: start-up to the first full frame (headless), findRecord over a 1 MB tools file.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/pc/headless_console.h"
#include "platform/screen/display.h"
#include "shell/app/startup.h"
#include "shell/core/record_file.h"
#include "shell/core/test_home.h"

namespace {

// From the entry's first step to the first frame the display is given.
void BM_StartupToPaintedScreen(benchmark::State& state) {
  core::testing::TestHome home;
  home.install();
  for (auto _ : state) {
    pc::HeadlessConsole console;
    app::App app;
    app::startUp(app, std::nullopt);
    screen::present();
    benchmark::DoNotOptimize(console.display.presents());
    state.PauseTiming();
    app::exitSequence(app, false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToPaintedScreen)->Unit(benchmark::kMicrosecond);

// A 1 MB tools file whose wanted record is the last one.
void BM_FindRecordIn1MBToolsFile(benchmark::State& state) {
  core::testing::TestHome home;
  std::string file;
  for (int i = 0; file.size() < (1u << 20); ++i) {
    std::string name = "TOOL" + std::to_string(i);
    name.resize(14, ' ');
    file += std::string("\x01T\xFE") + name + "\r\n" + "1Da tool that does something useful\r\n" +
            "1Cdir %d\r\n";
  }
  file += std::string("\x01T\xFE") + "LAST_TOOL     \r\n1Dthe end\r\n";
  home.write("KZ_TOOLS.DAT", file);
  pc::HeadlessConsole console;
  core::Shell shell;
  shell.run.homeDir = "C:\\";
  dos::Handle h = core::openSystemFile(shell, "KZ_TOOLS.DAT", dos::Access::Read);
  const std::string key = std::string("T\xFE") + "last_tool";
  for (auto _ : state) {
    shell.files.filePos = 0;
    auto line = core::findRecord(shell, h, key);
    if (!line) state.SkipWithError("record not found");
    benchmark::DoNotOptimize(line);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
  core::closeFile(h);
}
BENCHMARK(BM_FindRecordIn1MBToolsFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
