// Deleting in a folder of 98,900 files: DEL F098*.TXT through doscmd (1,000 files), and
// the Files window's delete of its 1,800 tagged entries, each beside rm of the same files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/test_folder.h"
#include "platform/pc/headless_console.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/files/file_manager.h"

extern char** environ;

namespace {

constexpr int kFolderSize = 98900;
constexpr int kPatternFiles = 1000;  // f098000.txt ... f098999.txt
constexpr int kTaggedFiles = 1800;   // the Files window's first 1,800: f000000.txt ...

std::string fileName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "f%06d.txt", i);
  return name;
}

// The pattern's files are the last 1,000 names of the folder.
int patternFile(int i) { return 98000 + i; }

void touch(const std::string& path) { ::close(::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644)); }

// A folder last changed an hour ago, as a folder is when someone starts working in it.
void settle(const std::string& dir) {
  struct timespec t[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, dir.c_str(), t, 0);
}

// Drive C with BIG, 97,900 files that stay and the ones the benchmarks delete.
dos::TestFolder& folder() {
  static std::unique_ptr<dos::TestFolder> f = [] {
    auto made = std::make_unique<dos::TestFolder>();
    made->dir("BIG");
    for (int i = kTaggedFiles; i < 98000 - 100; ++i) touch(made->path("BIG/" + fileName(i)));
    return made;
  }();
  return *f;
}

std::string big() { return folder().path("BIG"); }

void makeFiles(int count, int (*nameOf)(int)) {
  for (int i = 0; i < count; ++i) touch(big() + "/" + fileName(nameOf(i)));
  settle(big());
}

int taggedFile(int i) { return i; }

int run(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, big().c_str());
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) ::waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

std::string doscmd() { return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "doscmd").string(); }

bool allGone(int count, int (*nameOf)(int)) {
  for (int i = 0; i < count; ++i)
    if (std::filesystem::exists(big() + "/" + fileName(nameOf(i)))) return false;
  return std::filesystem::exists(big() + "/" + fileName(kTaggedFiles));
}

// rm of the same files, named one by one (no glob: the shell's share is left out).
void rmFiles(benchmark::State& state, int count, int (*nameOf)(int)) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(fileName(nameOf(i)));
  for (auto _ : state) {
    state.PauseTiming();
    makeFiles(count, nameOf);
    state.ResumeTiming();
    run("rm", names, {});
    state.PauseTiming();
    const bool gone = allGone(count, nameOf);
    state.ResumeTiming();
    if (!gone) {
      state.SkipWithError("files left");
      break;
    }
  }
}

// A fresh doscmd reads the folder once, then deletes the 1,000 matching files.
void BM_DelPatternInLargeFolder(benchmark::State& state) {
  const std::vector<std::string> env = {"DOS_DRIVES=C=" + folder().root(), "DOS_TRASH=off"};
  for (auto _ : state) {
    state.PauseTiming();
    makeFiles(kPatternFiles, patternFile);
    state.ResumeTiming();
    const int status = run(doscmd(), {"/C", "del", "F098*.TXT"}, env);
    state.PauseTiming();
    const bool gone = allGone(kPatternFiles, patternFile);
    state.ResumeTiming();
    if (status != 0 || !gone) {
      state.SkipWithError(status != 0 ? "doscmd failed" : "files left");
      break;
    }
  }
}
BENCHMARK(BM_DelPatternInLargeFolder)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_RmOfThePatternsFiles(benchmark::State& state) { rmFiles(state, kPatternFiles, patternFile); }
BENCHMARK(BM_RmOfThePatternsFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The Files window on BIG, all 1,800 entries it shows tagged: from the confirmation to the
// folder read again.
void BM_ShellDeleteOf1800TaggedFiles(benchmark::State& state) {
  folder();
  ::setenv("DOS_TRASH", "off", 1);
  pc::HeadlessConsole console;
  core::Shell shell;
  files::FileManager manager{shell};
  shell.settings = settings::initialSettings();
  settings::applyMonitorChoice(shell.settings, 'C');
  shell.settings.setFirstRun(false);
  shell.settings.setCurrentPath("C:\\");
  manager.install();
  core::initMenuTexts(shell);
  core::paintMainScreen(shell);
  manager.resetToDriveRoot('C', false);
  core::WindowRecord& tree = shell.window(core::kDirectoryTreeWindow);
  tree.currentIndex = 2;  // BIG
  tree.cursorRow = static_cast<uint8_t>(tree.top + 1);
  for (auto _ : state) {
    state.PauseTiming();
    makeFiles(kTaggedFiles, taggedFile);
    console.pushKey(input::key::Enter);  // more files than the window lists
    manager.onTreeMove();
    shell.window(core::kFilesWindow).onCommand(core::WindowCommand::InvertTags, 0);
    const bool tagged = manager.list().taggedCount == kTaggedFiles;
    console.pushKey(input::key::Enter);  // the confirmation
    console.pushKey(input::key::Enter);  // more files than the window lists, read again
    state.ResumeTiming();
    if (!tagged) {
      state.SkipWithError("not all tagged");
      break;
    }
    shell.fileManager().command(core::FileCommand::Delete, 0, 0);
    manager.readFileList();
    state.PauseTiming();
    const bool gone = allGone(kTaggedFiles, taggedFile);
    const bool answered = console.input.pending() == 0 && !console.input.ranDry();
    state.ResumeTiming();
    if (!gone || !answered) {
      state.SkipWithError(!gone ? "files left" : "a question went otherwise");
      break;
    }
  }
}
BENCHMARK(BM_ShellDeleteOf1800TaggedFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_RmOfTheTaggedFiles(benchmark::State& state) { rmFiles(state, kTaggedFiles, taggedFile); }
BENCHMARK(BM_RmOfTheTaggedFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
