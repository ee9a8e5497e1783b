// Running a tool by its hotkey with 2,000 tools in KZ_TOOLS.DAT: from the run call to
// KZ_RUNX.BAT closed, on a headless console with a real home folder.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/dos/test_folder.h"
#include "platform/pc/headless_console.h"
#include "shell/core/record_file.h"
#include "settings/settings_block.h"
#include "shell/core/settings_file.h"
#include "shell/tools/page_record.h"
#include "shell/tools/tool_record.h"
#include "shell/tools/tools_state.h"

namespace {

constexpr int kTools = 2000;

std::string toolName(int i) { return "TOOL " + std::to_string(i); }

// 2,000 tools of a description and three DOS lines, as the shell writes them.
std::string toolsFile() {
  std::string file = std::string(";v3.0 \0", 7) + "\r\n";
  for (int i = 0; i < kTools; ++i) {
    file += tools::encodeHeaderLine({toolName(i), 0});
    file += tools::encodeCommandLine({tools::kConditionBase, 'D', "Copies the current file to the target " + std::to_string(i)});
    file += tools::encodeCommandLine({tools::kConditionBase, '#', "copy %d\\%i %t"});
    file += tools::encodeCommandLine({tools::kConditionBase, 'S', "%O=%I|*.BAK"});
    file += tools::encodeCommandLine({tools::kConditionBase | tools::kPauseAfter, '#', "copy %d\\%i %d\\%o"});
  }
  return file;
}

struct Home {
  dos::TestFolder folder;
  pc::HeadlessConsole console;
  core::Shell shell;
  tools::SettingsFileSide files{shell};
  tools::ToolsState state{files};
  Home() {
    folder.dir("VORTALIX");
    folder.file("VORTALIX/KZ_TOOLS.DAT", toolsFile());
    folder.file("VORTALIX/README.TXT", "x");
    shell.run.homeDir = "C:\\VORTALIX\\";
    shell.settings = settings::initialSettings();
    shell.settings.setCurrentFileName("README.TXT");
    shell.settings.setTargetDirectory("C:\\");
    state.dataFiles.tools = core::openSystemFile(shell, "KZ_TOOLS.DAT", dos::Access::ReadWrite);
  }
};

// Arg: which tool of the file the hotkey names (its record position: first, middle, last).
// Remove from memory: the run ends with the batch closed and the settings saved.
void BM_RunByHotkey(benchmark::State& state) {
  Home home;
  int index = static_cast<int>(state.range(0));
  home.state.pages.refs = {{'A', "OTHER"}, {'K', toolName(index)}};
  for (auto _ : state) {
    auto ref = tools::findReferenceByHotkey(home.state.pages.refs, 'K');
    home.shell.run.pendingAction = core::ActNone;
    tools::RunOutcome out = tools::runSlot(home.shell, home.state, static_cast<int>(*ref) + 1);
    if (!out.launched || home.shell.run.pendingAction != core::ActRestart || home.state.batch.open())
      state.SkipWithError("the tool did not run");
  }
  state.SetLabel("tool " + std::to_string(index + 1) + " of " + std::to_string(kTools));
}
BENCHMARK(BM_RunByHotkey)->Arg(0)->Arg(kTools / 2)->Arg(kTools - 1)->Unit(benchmark::kMicrosecond);

// What BM_RunByHotkey spends after the batch is closed: the settings saved for the restart.
void BM_SaveSettings(benchmark::State& state) {
  Home home;
  for (auto _ : state) core::saveSettings(home.shell);
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
