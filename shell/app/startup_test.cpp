// Tests for start-up and exit: the settings file chosen, the date check, errorlevels.
#include "shell/app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "platform/screen/display.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/test_home.h"

namespace app {

using namespace core;
namespace {

struct StartupTest : ::testing::Test {
  core::testing::TestHome home;
  pc::HeadlessConsole console;
  App app;
  std::vector<std::string> boxTexts;  // the box's first text line whenever a key arrived

  StartupTest() {
    input::setKeyHook([this] { boxTexts.push_back(screen::video().readText(8, 24, 31)); });
  }
};

TEST_F(StartupTest, SecondSettingsFileMissingEndsWithItsNameAndErrorlevelZero) {
  home.install();
  console.pushKey(input::key::Enter);
  EXPECT_EQ(runShell(app, "2"), 0);
  ASSERT_EQ(boxTexts.size(), 1u);
  EXPECT_EQ(screen::video().readText(0, 0, 10), std::string(10, ' ')) << "the DOS screen is back";
  EXPECT_EQ(screen::video().attrAt(0, 0), 0x07);
  EXPECT_TRUE(screen::video().blink());
  EXPECT_EQ(boxTexts[0], "Error occurred on the system   ");
}

TEST_F(StartupTest, SystemDateBefore1994Ends) {
  struct Case {
    std::string_view clock;
    bool refused;
  };
  for (Case c : {Case{"1993-12-31 23:59", true}, Case{"1994-01-01 00:00", false}}) {
    home.install();
    home.setClock(c.clock);
    boxTexts.clear();
    App run;
    if (c.refused) console.pushKey(input::key::Enter);
    else console.pushKey('x');
    EXPECT_EQ(runShell(run, std::nullopt), 0) << c.clock;
    if (c.refused) {
      ASSERT_EQ(boxTexts.size(), 1u);
      EXPECT_EQ(boxTexts[0], "VORTALIX will not operate with ");
      EXPECT_EQ(home.read("KZ_INIT1.DAT")[0x3B0], 1) << "nothing saved";
    } else {
      EXPECT_EQ(boxTexts.size(), 1u) << "only the x key";
      EXPECT_EQ(home.read("KZ_INIT1.DAT")[0x3B0], 0) << "saved at exit";
    }
  }
}

TEST_F(StartupTest, MissingToolsFileIsNamed) {
  home.install();
  std::filesystem::remove(home.host("KZ_TOOLS.DAT"));
  console.pushKey(input::key::Enter);
  EXPECT_EQ(runShell(app, std::nullopt), 0);
  ASSERT_EQ(boxTexts.size(), 1u);
  EXPECT_EQ(boxTexts[0], "Error occurred on the system   ");
}

// A save or compaction cut short left the file only beside, as .NEW or .BAK: the start
// takes it back and says nothing; a file gone for good stays fatal (above).
TEST_F(StartupTest, AFileLeftOnlyAsItsNewOrBakIsTakenBack) {
  struct Case {
    const char* file;
    const char* leftAs;
  };
  for (Case c : {Case{"KZ_INIT1.DAT", "kz_init1.new"}, Case{"KZ_TOOLS.DAT", "kz_tools.new"},
                 Case{"KZ_PAGES.DAT", "KZ_PAGES.bak"}, Case{"KZ_JOBS!.DAT", "kz_jobs!.bak"}}) {
    home.install();
    const std::string bytes = home.read(c.file);
    std::filesystem::rename(home.find(c.file), home.host(c.leftAs));
    boxTexts.clear();
    console.pushKey('x');
    App run;
    EXPECT_EQ(runShell(run, std::nullopt), 0) << c.leftAs;
    EXPECT_EQ(boxTexts.size(), 1u) << c.leftAs << ": only the x key";
    EXPECT_FALSE(home.exists(c.leftAs)) << c.leftAs;
    if (std::string_view(c.file) == "KZ_INIT1.DAT") {
      EXPECT_EQ(home.read(c.file)[0x3B0], 0) << "saved at exit";
    } else {
      EXPECT_EQ(home.read(c.file), bytes) << c.leftAs;
    }
  }
}

TEST_F(StartupTest, FreshInstallationShowsTheMainScreenOnTheHomeRoot) {
  home.install();
  input::setKeyHook(nullptr);
  console.pushKey('x');
  EXPECT_EQ(runShell(app, "1"), 0);
  EXPECT_EQ(app.shell.settings.currentWindow(), kToolsOnPageWindow);
  EXPECT_EQ(app.shell.settings.currentPath(), "C:\\");
  std::string saved = home.read("KZ_INIT1.DAT");
  EXPECT_EQ(saved.substr(0x122, 4), std::string("C:\\\0", 4));
}

TEST_F(StartupTest, DamagedChoicesInTheSettingsStartOnDefaults) {
  home.install();
  std::string init = home.read("KZ_INIT1.DAT");
  init[0x171] = 0;            // current window
  init[0x443] = char(200);    // current menu
  init[0x3F5] = char(99);     // order label
  init[0x391] = char(0xFF);   // Files bar index far beyond the list
  init[0x393] = char(0xFF);   // and its row off the screen
  home.write("KZ_INIT1.DAT", init);
  input::setKeyHook(nullptr);
  console.pushKey('x');
  EXPECT_EQ(runShell(app, std::nullopt), 0);
  EXPECT_EQ(app.shell.settings.currentWindow(), kToolsOnPageWindow);
  EXPECT_EQ(app.shell.settings.currentMenu(), 0);
}

TEST_F(StartupTest, MouseOnWithoutADriverShowsOff) {
  home.install();  // the mouse setting is on
  console.input.setHasMouse(false);
  startUp(app, std::nullopt);
  EXPECT_FALSE(app.shell.settings.mouse());
  selectMenu(app.shell, kSystemMenu);
  EXPECT_EQ(screen::video().readText(0, 63, 9), "mouse:off");
}

// A saved directory past the listing's limit: its box comes over a header that already
// names the path, the mask and the order, and the header stays whole after it.
TEST_F(StartupTest, TooManyFilesBoxComesOverAWholeHeader) {
  home.install();
  std::filesystem::create_directories(home.host("BIG"));
  for (int i = 0; i < 1801; ++i) home.write("BIG/F" + std::to_string(i) + ".TXT", "");
  std::string init = home.read("KZ_INIT1.DAT");
  init.replace(0x122, 7, std::string("C:\\BIG\0", 7));
  init[0x3B0] = 0;  // not the first start, which would begin at the root
  home.write("KZ_INIT1.DAT", init);
  std::vector<std::string> headers;
  input::setKeyHook([&] {
    screen::Screen& v = screen::video();
    boxTexts.push_back(v.readText(8, 24, 25));
    headers.push_back(v.readText(3, 51, 9) + "|" + v.readText(4, 51, 27));
  });
  console.pushKey(input::key::Enter);
  console.pushKey('x');
  EXPECT_EQ(runShell(app, std::nullopt), 0);
  ASSERT_EQ(boxTexts.size(), 2u);
  EXPECT_EQ(boxTexts[0], "Only the first 1800 files");
  for (const std::string& header : headers) EXPECT_EQ(header, "%d=C:\\BIG|%m=*.*           Order:NAME");
}

TEST(ExitSequence, ErrorlevelFollowsTheActionAndTheSettingsFile) {
  struct Case {
    uint8_t action;
    char digit;
    int level;
  };
  const Case cases[] = {{ActQuit, '1', 0}, {ActQuit, '2', 0}, {ActRestart, '1', 101}, {ActRestart, '2', 102},
                        {ActNone, '2', 0}};
  pc::HeadlessConsole console;
  for (Case c : cases) {
    App app;
    app.shell.run.pendingAction = c.action;
    app.shell.run.initDigit = c.digit;
    exitSequence(app, false);
    EXPECT_EQ(app.shell.run.exitCode, c.level) << int(c.action) << c.digit;
  }
}

}  // namespace
}  // namespace app
