// Every save of a data file killed at each of its file calls: the next start comes up, and
// the file holds the old content or the new, never neither and never a mix.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/dos/file_faults.h"
#include "platform/dos/test_crash.h"
#include "platform/input/keyboard.h"
#include "platform/input/keys.h"
#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "platform/screen/display.h"
#include "shell/app/startup.h"
#include "shell/core/fatal_error.h"
#include "shell/core/record_file.h"
#include "shell/core/settings_file.h"
#include "shell/core/test_home.h"
#include "shell/sched/command_stack.h"
#include "shell/sched/jobs_file.h"
#include "shell/sched/test_jobs.h"
#include "shell/sched/todo_file.h"
#include "shell/tools/page_record.h"
#include "shell/tools/pages_file.h"
#include "shell/tools/system_tools.h"
#include "shell/tools/tool_record.h"
#include "shell/tools/tools_file.h"

namespace app {

using namespace core;
namespace {

using sched::testing::job;

std::string tool(std::string_view name, std::string_view text) {
  return tools::encodeHeaderLine({std::string(name), 3}) + tools::encodeCommandLine({0x20, '#', std::string(text)});
}

std::string deleted(std::string record, size_t column) {
  record[column] = ' ';
  return record;
}

// Lines of filler after a deleted header, up to `size` bytes with `rest`: a file that
// nearly fills its last disk block, so that an append crosses into the next one.
std::string nearlyABlock(std::string deletedHeader, const std::string& rest, size_t size = 4090) {
  std::string bytes = deletedHeader;
  while (bytes.size() + rest.size() + 102 <= size) bytes += std::string(100, 'x') + "\r\n";
  bytes += std::string(size - bytes.size() - rest.size() - 2, 'x') + "\r\n";
  return bytes + rest;
}

const std::string kOldPage = tools::encodePageRecord("WORK", {{'A', "MINE"}});
const std::string kOldTool = tool("MINE", "echo old");

// Where a record of a file changed in place starts: the first live one of that key.
std::string firstLive(const std::string& bytes, const std::string& key, size_t before, size_t length) {
  size_t at = bytes.find(key);
  if (at == std::string::npos || at < before) return "(none)";
  return bytes.substr(at - before, length);
}

struct Save {
  const char* what;
  std::string_view file;
  std::function<void(core::testing::TestHome&)> files;  // the data files before the save
  std::function<void(Shell&, tools::DataFiles&)> step;  // the save, in a shell as started
  // What of the file must be old or new: the whole file unless said.
  std::function<std::string(const std::string&)> content;
};

// A shell as started, with the pages and tools files open in `files`.
Shell startedShell(tools::DataFiles& files) {
  Shell shell;
  shell.run.homeDir = "C:\\";
  shell.settings = settings::initialSettings();
  files.pages = openSystemFile(shell, tools::kPagesFileName, dos::Access::ReadWrite);
  files.tools = openSystemFile(shell, tools::kToolsFileName, dos::Access::ReadWrite);
  return shell;
}

const std::vector<Save>& saves() {
  static const std::vector<Save> all = {
      {"settings save", "KZ_INIT1.DAT", [](core::testing::TestHome&) {},
       [](Shell& shell, tools::DataFiles&) {
         loadSettings(shell, std::nullopt);
         shell.settings.setCurrentPath("C:\\WORK\\");
         saveSettings(shell);
       },
       nullptr},
      // At the twentieth deleted page the save compacts the file too.
      {"page save and compaction", "KZ_PAGES.DAT",
       [](core::testing::TestHome& home) {
         home.write("KZ_PAGES.DAT", nearlyABlock(deleted(tools::encodePageRecord("OLD", {}), 0),
                                                 kOldPage + tools::encodePageRecord("HOME", {{'C', "OTHER"}})));
       },
       [](Shell& shell, tools::DataFiles& files) {
         shell.settings.setDeletedPages(19);
         tools::PageState pages;
         pages.shownName = "WORK";
         pages.refs = {{'A', "MINE"}, {'B', "OTHER"}};
         pages.modified = true;
         tools::writeCurrentPage(shell, files, pages);
       },
       [](const std::string& bytes) {
         return firstLive(bytes, tools::pageKey("WORK"), 0, kOldPage.size()) + "|" +
                firstLive(bytes, tools::pageKey("HOME"), 0, 10);
       }},
      {"tool save and compaction", "KZ_TOOLS.DAT",
       [](core::testing::TestHome& home) {
         home.write("KZ_TOOLS.DAT",
                    nearlyABlock(";v3.0 \r\n" + deleted(tool("GONE", "x"), 1), kOldTool + tool("OTHER", "keep")));
       },
       [](Shell& shell, tools::DataFiles& files) {
         shell.settings.setDeletedTools(9);
         tools::saveTool(shell, files, {"MINE", 3}, {{0x20, '#', "echo new"}});
       },
       [](const std::string& bytes) {
         return firstLive(bytes, tools::toolKey("MINE"), 1, kOldTool.size()) + "|" +
                firstLive(bytes, tools::toolKey("OTHER"), 1, 10);
       }},
      {"system tools merge", "KZ_TOOLS.DAT",
       [](core::testing::TestHome& home) {
         home.write("KZ_TOOLS.DAT",
                    nearlyABlock(";v3# \r\n" + deleted(tool("GONE", "x"), 1), tool("SYS_RUN", "old run") + kOldTool));
         home.write("KZEPHTLS.SYS", ";v3.0 \r\n" + tool("SYS_RUN", "run") + tool("SYS_VIEW", "view"));
       },
       [](Shell& shell, tools::DataFiles& files) { tools::updateSystemTools(shell, files); }, nullptr},
      {"job list compaction", "KZ_JOBS!.DAT",
       [](core::testing::TestHome& home) {
         home.write("KZ_JOBS!.DAT", "Job list\r\n" + job(1996, 7, 1, 9, 9, 'I', 'R', 1, 0, "gone", ' ') +
                                        job(1996, 7, 1, 12, 12, 'I', 'R', 1, 0, "noon"));
       },
       [](Shell& shell, tools::DataFiles&) { compressFile(shell, 'S'); }, nullptr},
      {"command stack save", "KZ_STACK.DAT", [](core::testing::TestHome&) {},
       [](Shell& shell, tools::DataFiles&) {
         dos::Handle h = sched::openStackFile(shell);
         sched::CommandStack stack = sched::readStackFile(shell, h);
         stack.push("dir /w");
         sched::writeStackFile(shell, h, stack);
         closeFile(h);
       },
       nullptr},
      {"to-do save", "KZ_TODO.DAT", [](core::testing::TestHome& home) { home.write("KZ_TODO.DAT", "1\told\r\n2\tmore\r\n"); },
       [](Shell& shell, tools::DataFiles&) {
         sched::writeTodoFile(shell, sched::parseTodo("1\tnew\r\n3\tlater\r\n"));
       },
       nullptr},
  };
  return all;
}

struct SavesCrashTest : ::testing::Test {
  core::testing::TestHome home;
  pc::HeadlessConsole console;

  void prepare(const Save& s) {
    const std::filesystem::path folder = std::filesystem::path(home.host("x")).parent_path();
    for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(e.path());
    home.install();
    std::filesystem::create_directory(home.host("work"));  // where the new settings stand
    s.files(home);
    home.setClock("1996-07-01 08:00");
    (void)dos::selectDrive(2);
    (void)dos::changeDirectory("C:\\");
  }
  // The file as a start takes it (a .NEW or .BAK taken back), through what it cares for.
  std::string taken(const Save& s) {
    Shell shell;
    shell.run.homeDir = "C:\\";
    shell.files.toleratedOpenFailure = true;
    dos::Handle h = openSystemFile(shell, s.file, dos::Access::Read);
    if (h < 0) return "(missing)";
    closeFile(h);
    std::string bytes = home.read(s.file);
    return s.content ? s.content(bytes) : bytes;
  }
};

TEST_F(SavesCrashTest, KilledAtAnyFileCallTheNextStartHasTheOldOrTheNewContent) {
  for (const Save& s : saves()) {
    prepare(s);
    const std::string before = taken(s);
    // The save run to its end once gives the new content.
    ASSERT_TRUE(dos::runInChild([&] {
      tools::DataFiles files;
      Shell shell = startedShell(files);
      s.step(shell, files);
    })) << s.what;
    const std::string after = taken(s);
    ASSERT_NE(before, after) << s.what;

    int runs = dos::killAtEachFileCall([&] { prepare(s); },
        [&] {
          tools::DataFiles files;
          Shell shell = startedShell(files);
          s.step(shell, files);
        },
        [&](int call, bool finished) {
          const std::string now = taken(s);
          ASSERT_TRUE(now == before || now == after) << s.what << ", killed at call " << call << ": " << now;
          if (finished) {
            EXPECT_EQ(now, after) << s.what;
          }
          // And the shell starts with it and ends normally, saving its settings.
          std::vector<std::string> boxes;
          input::setKeyHook([&] { boxes.push_back(screen::video().readText(8, 24, 31)); });
          console.pushKey('x');
          App app;
          EXPECT_EQ(runShell(app, std::nullopt), 0) << s.what << ", killed at call " << call;
          input::setKeyHook(nullptr);
          for (const std::string& b : boxes) {
            EXPECT_EQ(b.find("Error occurred"), std::string::npos) << s.what << ", call " << call;
            EXPECT_EQ(b.find("could not read"), std::string::npos) << s.what << ", call " << call;
          }
          EXPECT_EQ(console.input.pending(), 0u) << s.what << ", call " << call;
        });
    EXPECT_GT(runs, 3) << s.what;
  }
}

// The disk full from each write of each save on: the file is the old one, byte for byte,
// or the save got far enough to hold the new content; nothing is left beside it.
TEST_F(SavesCrashTest, AFullDiskLeavesTheOldFileOrTheNewContent) {
  for (const Save& s : saves()) {
    prepare(s);
    const std::string before = taken(s), beforeBytes = home.read(s.file);
    ASSERT_TRUE(dos::runInChild([&] {
      tools::DataFiles files;
      Shell shell = startedShell(files);
      s.step(shell, files);
    })) << s.what;
    const std::string after = taken(s), afterBytes = home.read(s.file);
    for (int write = 1;; ++write) {
      prepare(s);
      bool failed = false;
      {
        tools::DataFiles files;
        Shell shell = startedShell(files);
        dos::fillDiskAtWrite(write);
        for (int i = 0; i < 3; ++i) console.pushKey(input::key::Enter);  // whatever it says
        try {
          s.step(shell, files);
        } catch (const FatalExit&) {
          failed = true;
        }
        dos::fillDiskAtWrite(0);
        closeFile(files.pages);
        closeFile(files.tools);
        while (console.input.pending() > 0) (void)input::readKey();
      }
      const std::string now = taken(s);
      EXPECT_TRUE(now == before || now == after) << s.what << ", full from write " << write << ": " << now;
      if (now == before) {
        EXPECT_EQ(home.read(s.file), beforeBytes) << s.what << ", full from write " << write;
      }
      EXPECT_FALSE(home.exists(std::string(s.file.substr(0, 9)) + "NEW")) << s.what << ", write " << write;
      if (!failed && home.read(s.file) == afterBytes) break;
      ASSERT_LT(write, 50) << s.what;
    }
  }
}

// The disk full at each write of the system-tools merge: the tools file stays as it was,
// and the next start, with room again, merges once.
TEST_F(SavesCrashTest, AFullDiskDuringTheMergeLeavesTheToolsFileAndTheNextStartMergesOnce) {
  const Save& merge = saves()[3];
  ASSERT_EQ(std::string(merge.what), "system tools merge");
  int failures = 0;
  for (int write = 1;; ++write) {
    prepare(merge);
    const std::string before = home.read("KZ_TOOLS.DAT");
    bool failed = false;
    {
      tools::DataFiles files;
      Shell shell = startedShell(files);
      dos::fillDiskAtWrite(write);
      console.pushKey(input::key::Enter);  // the fatal message
      try {
        tools::updateSystemTools(shell, files);
      } catch (const FatalExit&) {
        failed = true;
      }
      dos::fillDiskAtWrite(0);
      closeFile(files.pages);
      closeFile(files.tools);
    }
    if (!failed) break;
    ++failures;
    EXPECT_EQ(home.read("KZ_TOOLS.DAT"), before) << "full at write " << write;
    EXPECT_FALSE(home.exists("KZ_TOOLS.NEW"));

    console.pushKey('x');
    App app;
    EXPECT_EQ(runShell(app, std::nullopt), 0);
    const std::string merged = home.read("KZ_TOOLS.DAT");
    EXPECT_EQ(merged.substr(0, 7), std::string(";v3.0 \0", 7));
    const auto live = [&](std::string_view name) {
      size_t n = 0;
      for (size_t at = merged.find(tools::toolKey(name)); at != std::string::npos;
           at = merged.find(tools::toolKey(name), at + 1))
        ++n;
      return n;
    };
    EXPECT_EQ(live("SYS_RUN"), 1u);
    EXPECT_EQ(live("SYS_VIEW"), 1u);
    EXPECT_EQ(live("MINE"), 1u);
    EXPECT_NE(merged.find(tool("SYS_RUN", "run")), std::string::npos);
    EXPECT_NE(merged.find(kOldTool), std::string::npos);
  }
  EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace app
