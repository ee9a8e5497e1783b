// Tests of the viewer program: its command line, the settings bytes, failures and the exit.
#include "viewer/zephview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/test_folder.h"
#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "settings/settings_block.h"
#include "platform/text/trim.h"
#include "viewer/view_screen.h"

namespace viewer {
namespace {

std::string settingsImage(const std::string& rows, uint8_t text = 0x1E, uint8_t status = 0x4F,
                          uint8_t find = 0x3A, uint8_t dos = 0x07) {
  settings::SettingsBlock block;
  block.setColour(settings::ColourItem::ViewerText, text);
  block.setColour(settings::ColourItem::ViewerStatus, status);
  block.setColour(settings::ColourItem::ViewerFind, find);
  block.setColour(settings::ColourItem::DosScreen, dos);
  block.setRowCountText(rows);
  return std::string(block.image().begin(), block.image().end());
}

// The screen as it stood when the first scripted key arrived.
struct ScreenAtFirstKey {
  ScreenAtFirstKey() {
    input::setKeyHook([this] {
      if (!taken) shot = screen::video();
      taken = true;
    });
  }
  ~ScreenAtFirstKey() { input::setKeyHook(nullptr); }
  std::string row(int r) const { return text::trimRight(shot.readText(r, 0, screen::kColumns)); }
  screen::Screen shot;
  bool taken = false;
};

void expectDosScreenLeft(uint8_t attr) {
  const screen::Screen& s = screen::video();
  for (const screen::Cell& c : s.cells()) ASSERT_EQ(c, (screen::Cell{' ', attr}));
  EXPECT_TRUE(s.blink());
  EXPECT_EQ(s.cursorRow(), 0);
  EXPECT_EQ(s.cursorCol(), 0);
  EXPECT_EQ(s.cursorShape(), screen::CursorShape::Normal);
}

TEST(Zephview, FailuresShowTheirMessageWaitForAKeyAndEnd) {
  struct {
    const char* name;
    std::vector<std::string> args;
    bool settings;
    std::string_view message;
    uint8_t status;  // colour of the message row
    uint8_t dos;     // colour left behind
  } const cases[] = {
      {"no settings file", {"C:\\TEXT.TXT", "C:\\HOME"}, false, kSettingsNotFound, 0x20, 0x17},
      // Without a file name the settings are not read: the colours are the first ones.
      {"no file name", {}, true, kFileNotFound, 0x20, 0x17},
      {"no file name, no settings file", {}, false, kFileNotFound, 0x20, 0x17},
      {"an empty file name", {"", "C:\\HOME"}, true, kFileNotFound, 0x20, 0x17},
      {"no such file", {"C:\\NONE.TXT", "C:\\HOME"}, true, kFileNotFound, 0x4F, 0x07},
      {"a folder, not a file", {"C:\\HOME", "C:\\HOME"}, true, kFileNotFound, 0x4F, 0x07},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dos::TestFolder folder;
    folder.dir("home");
    folder.file("text.txt", "some text\r\n");
    if (c.settings) {
      folder.file("home/kz_init1.dat", settingsImage("25"));
      folder.file("kz_init1.dat", settingsImage("25"));  // for the case without words
    }
    pc::HeadlessConsole console;
    console.pushKey('x');
    ScreenAtFirstKey at;
    EXPECT_EQ(zephview(c.args), 0);
    ASSERT_TRUE(at.taken);
    EXPECT_EQ(at.row(0), c.message);
    EXPECT_EQ(at.shot.attrAt(0, 79), c.status);
    EXPECT_EQ(at.shot.readText(24, 0, 80), std::string(kCommandLine));
    EXPECT_EQ(at.row(1), "");  // the file is not shown
    EXPECT_FALSE(console.input.ranDry());  // ended after the one key
    expectDosScreenLeft(c.dos);
  }
}

TEST(Zephview, ATruncatedSettingsFileCannotBeRead) {
  dos::TestFolder folder;
  folder.file("text.txt", "some text\r\n");
  folder.file("kz_init1.dat", settingsImage("25").substr(0, 1094));  // one row byte short
  pc::HeadlessConsole console;
  console.pushKey('x');
  ScreenAtFirstKey at;
  zephview({"C:\\TEXT.TXT", "C:"});
  EXPECT_EQ(at.row(0), kSettingsNotFound);
}

TEST(Zephview, RowsComeFromTheSettingsAndTheScreen) {
  struct {
    std::string rows;
    int terminalRows;
    int screenRows;
    int textRows;
  } const cases[] = {
      {"25", 50, 25, 23}, {"43", 43, 43, 41}, {"50", 50, 50, 48},
      {"43", 50, 50, 41},  // a VGA's 8x8 font gives 50 rows; "43" still means 41 text rows
      {"43", 25, 25, 23},  // no EGA/VGA: 25 rows, and the text area fits them
      {"99", 50, 25, 23},  // anything else counts as 25
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows + " on " + std::to_string(c.terminalRows));
    dos::TestFolder folder;
    std::string text;
    for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
    folder.file("text.txt", text);
    folder.file("kz_init1.dat", settingsImage(c.rows));
    pc::HeadlessConsole console(c.terminalRows);
    console.pushKey('q');
    ScreenAtFirstKey at;
    zephview({"C:\\TEXT.TXT", "C:"});
    const int n = c.textRows;
    EXPECT_EQ(at.shot.rows(), c.screenRows);
    EXPECT_EQ(at.row(n), "line " + std::to_string(n - 1));
    EXPECT_EQ(at.shot.readText(n + 1, 0, 80), std::string(kCommandLine));
  }
}

TEST(Zephview, ColoursNameAndTheWayOut) {
  dos::TestFolder folder;
  folder.file("text.txt", "first line\r\nsecond line\r\n");
  folder.file("kz_init1.dat", settingsImage("25", 0x1E, 0x4F, 0x3A, 0x07));
  pc::HeadlessConsole console;
  console.pushKey('F', input::kLeftShift);
  console.pushText("second");
  console.pushKey(input::key::Enter);
  console.pushKey(input::key::Esc);
  screen::Screen beforeQuit;
  bool seen = false;
  input::setKeyHook([&] {
    // Each key arrives after the one before was handled: the Esc sees the hit.
    if (console.input.pending() == 0 && !seen) {
      beforeQuit = screen::video();
      seen = true;
    }
  });
  // Without a home directory the settings file is in the root of the current drive.
  EXPECT_EQ(zephview({"c:\\text.txt"}), 0);
  input::setKeyHook(nullptr);
  ASSERT_TRUE(seen);
  EXPECT_EQ(text::trimRight(beforeQuit.readText(0, 0, 80)), " ZEPHVIEW read-only \x10 C:\\TEXT.TXT");
  EXPECT_EQ(beforeQuit.attrAt(0, 0), 0x4F);
  EXPECT_EQ(beforeQuit.attrAt(1, 0), 0x1E);
  EXPECT_EQ(beforeQuit.attrAt(2, 0), 0x3A);  // the hit line
  EXPECT_EQ(beforeQuit.attrAt(3, 0), 0x1E);
  EXPECT_EQ(beforeQuit.attrAt(24, 0), 0x4F);
  expectDosScreenLeft(0x07);
}

TEST(Zephview, TheWheelScrollsThreeLinesANotch) {
  dos::TestFolder folder;
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\r\n";
  folder.file("text.txt", text);
  folder.file("kz_init1.dat", settingsImage("25"));
  pc::HeadlessConsole console;
  console.pushWheel(10, 40, 2);
  console.pushWheel(10, 40, -1);
  console.pushWheel(10, 40, -5);  // past the top: stays there
  console.pushWheel(10, 40, 1);
  console.pushKey(input::key::Esc);
  ScreenAtFirstKey atEsc;
  zephview({"C:\\TEXT.TXT", "C:"});
  ASSERT_TRUE(atEsc.taken);
  EXPECT_EQ(atEsc.row(1), "line 4");
  EXPECT_EQ(atEsc.row(23), "line 26");
}

TEST(Zephview, FileNamesAreUpperCased) {
  EXPECT_EQ(upperCased("c:\\dir\\read.me"), "C:\\DIR\\READ.ME");
  EXPECT_EQ(settingsFileName("C:\\VORTALIX"), "C:\\VORTALIX\\kz_init1.dat");
  EXPECT_EQ(settingsFileName(""), "\\kz_init1.dat");
}

}  // namespace
}  // namespace viewer
