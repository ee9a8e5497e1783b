// Tests for safety mode: the toggle's prompts, the stored password forms, the indicator.
#include "shell/tools/safety_mode.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/core/menu_table.h"
#include "shell/core/settings_file.h"
#include "shell/core/test_home.h"
#include "shell/app/test_app.h"

namespace tools {
namespace {

// Settings of a shell that has run before, as it saved them.
void writeSettings(const core::testing::TestHome& home, settings::SettingsBlock s) {
  s.setFirstRun(false);
  s.setCurrentPath("C:\\");
  s.setTargetDirectory("C:\\");
  auto tree = settings::initialTreeBlock();
  // The tree block follows the settings image directly, so a field's offset in the image is also
  // its offset in the file. The test of the older clear password relies on this.
  home.write("KZ_INIT1.DAT", std::string(s.image().begin(), s.image().end()) + std::string(tree.begin(), tree.end()));
}

// Copies at most 8 bytes and leaves the rest zero. A plain literal ends at its first zero, so
// "\xFF\0\0..." arrives here as one byte and the zero-filled array supplies the other seven; text
// that must keep its zeros is passed with an explicit length.
SafetyPassword stored(std::string_view bytes) {
  SafetyPassword p{};
  std::memcpy(p.data(), bytes.data(), std::min(bytes.size(), p.size()));
  return p;
}

TEST(SafetyPassword, DigestFormIsTheFirstSevenBytesOfSha256OverTheUpperCasedPassword) {
  const SafetyPassword want{0xFF, 0xb5, 0xd4, 0x04, 0x5c, 0x3f, 0x46, 0x6f};
  EXPECT_EQ(safetyPasswordDigest("ABC"), want);
  // Case and trailing spaces are gone before hashing, so both spellings give the same eight bytes.
  EXPECT_EQ(safetyPasswordDigest("abc  "), want);
  EXPECT_EQ(safetyPasswordDigest("   "), SafetyPassword{}) << "a blank password is stored as nothing";
}

TEST(SafetyPassword, AnswersAgainstEachStoredForm) {
  struct Case {
    SafetyPassword stored;
    std::string_view typed;
    bool matches;
  };
  // "OLDPASS12" has 9 characters and fails on its length alone. "OL" is filled with spaces first
  // and fails at the third character, a space against 'D'. The empty answer fails against a digest
  // because its stored form starts with 0, not 0xFF.
  const Case cases[] = {
      {safetyPasswordDigest("SECRET"), "secret", true},
      {safetyPasswordDigest("SECRET"), "SECRET  ", true},
      {safetyPasswordDigest("SECRET"), "secre", false},
      {safetyPasswordDigest("SECRET"), "", false},
      {stored(std::string_view("old\0\0\0\0\0", 8)), "OLD", true},  // clear, zero-terminated
      {stored("Old     "), "oLd", true},                            // clear, space-filled
      {stored("OLDPASS1"), "oldpass1", true},
      {stored("OLD     "), "OLDX", false},
      {stored("OLD     "), "OL", false},
      {stored("OLD     "), "OLDPASS12", false},
  };
  for (const Case& c : cases) EXPECT_EQ(safetyPasswordMatches(c.stored, c.typed), c.matches) << c.typed;

  EXPECT_TRUE(safetyPasswordIsBlank(SafetyPassword{}));
  EXPECT_TRUE(safetyPasswordIsBlank(stored("        ")));
  EXPECT_FALSE(safetyPasswordIsBlank(stored("A")));
  // The mark alone makes the field a digest, even when only zeros follow it.
  EXPECT_FALSE(safetyPasswordIsBlank(stored("\xFF\0\0\0\0\0\0\0")));
}

// A box reads its keys inside handleKey, so a test must queue the answer in the console before it
// sends the key that opens the box. The hook adds an entry for each key, not for each box, so a
// typed answer repeats the prompt's line and tests look at the first or last entry.
struct SafetyToggleTest : ::testing::Test, app::testing::TestApp {
  std::vector<std::string> boxes;  // the box's first line whenever a key arrived

  void start() {
    input::setKeyHook([this] { boxes.push_back(screen::video().readText(8, 24, 31)); });
    app::startUp(app, std::nullopt);
    // Whatever the hook recorded during start-up is dropped, so that a test counts only its own
    // keys.
    boxes.clear();
  }
  // "s" opens the System menu, "s" there toggles; the answer keys come first.
  void toggle(std::string_view answer = {}, bool esc = false) {
    if (!answer.empty()) console.pushText(answer);
    if (esc) console.pushKey(input::key::Esc);
    else console.pushKey(input::key::Enter);
    // These two keys go straight to the handler and not through the console queue, so they add
    // nothing to boxes; with a blank answer only the Enter is recorded.
    app::handleKey(app, {'s', 0});
    app::handleKey(app, {'s', 0});
  }
  uint8_t corner() { return screen::video().charAt(app.shell.layout.screenRows() - 1, 0); }
  bool labelOn() { return app.shell.menu.texts[core::kSystemMenu].find("~safety:on ") != std::string::npos; }
  // Leaves out the closing zero that the settings field holds after the 8 password bytes.
  std::span<const uint8_t> password() { return app.shell.settings.safetyPassword().first(kSafetyPasswordLength); }
};

TEST_F(SafetyToggleTest, BlankPasswordTurnsOnAndOffWithoutAsking) {
  start();
  EXPECT_EQ(corner(), ' ');
  toggle();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Enter password to be used      ");
  EXPECT_TRUE(app.shell.settings.safetyMode());
  EXPECT_EQ(corner(), settings::kSafetyOn);
  EXPECT_TRUE(labelOn());
  EXPECT_TRUE(safetyPasswordIsBlank(password()));

  // The keys are sent by hand here: toggle() would also queue an Enter, which no box would read.
  boxes.clear();
  app::handleKey(app, {'s', 0});
  app::handleKey(app, {'s', 0});
  EXPECT_TRUE(boxes.empty()) << "no password was asked";
  EXPECT_FALSE(app.shell.settings.safetyMode());
  EXPECT_EQ(corner(), ' ');
  EXPECT_FALSE(labelOn());
  EXPECT_NE(app.shell.menu.texts[core::kSystemMenu].find("~safety:off"), std::string::npos);
}

TEST_F(SafetyToggleTest, PasswordSetInUpperCaseTurnsOffInLowerCaseOnly) {
  start();
  toggle("", true);
  EXPECT_FALSE(app.shell.settings.safetyMode()) << "Esc leaves it off";

  toggle("SECRET");
  ASSERT_TRUE(app.shell.settings.safetyMode());
  EXPECT_TRUE(std::ranges::equal(password(), safetyPasswordDigest("SECRET"))) << "never stored in clear";

  boxes.clear();
  console.pushText("wrong");
  console.pushKey(input::key::Enter);
  toggle("", false);  // the Enter above answers; this one closes the refusal
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Supply password needed for     ");
  EXPECT_EQ(boxes.back(), "Password is incorrect. Safety  ");
  EXPECT_TRUE(app.shell.settings.safetyMode());
  EXPECT_EQ(corner(), settings::kSafetyOn);

  toggle("", true);
  EXPECT_TRUE(app.shell.settings.safetyMode()) << "Esc leaves it on";

  toggle("secret");
  EXPECT_FALSE(app.shell.settings.safetyMode());
  EXPECT_EQ(corner(), ' ');
}

TEST_F(SafetyToggleTest, ClearPasswordOfOlderSettingsWorksAndIsSavedAsItsDigest) {
  settings::SettingsBlock s = settings::initialSettings();
  s.setSafetyMode(true);
  // Nine bytes are copied: the 8 of the password and the closing zero after them.
  std::memcpy(s.safetyPassword().data(), "pass\0\0\0\0\0", 9);
  writeSettings(home, s);
  start();
  EXPECT_EQ(corner(), settings::kSafetyOn) << "drawn at start-up";
  EXPECT_TRUE(labelOn());

  toggle("PASS");
  EXPECT_FALSE(app.shell.settings.safetyMode());
  core::saveSettings(app.shell);
  const std::string file = home.read("KZ_INIT1.DAT");
  const SafetyPassword digest = safetyPasswordDigest("pass");
  EXPECT_EQ(file.substr(settings::field::kSafetyPassword.offset, kSafetyPasswordLength),
            std::string(digest.begin(), digest.end()));
  // The whole file is searched, so clear text left outside the password field would be found too.
  EXPECT_EQ(file.find("pass"), std::string::npos);
}

TEST_F(SafetyToggleTest, HelpStaysAllowedInTheMainMenu) {
  start();
  app.shell.settings.setSafetyMode(true);
  // This Esc is queued beforehand to close the box that '?' opens, which gives the single entry
  // expected in boxes.
  console.pushKey(input::key::Esc);
  app::handleKey(app, {'?', input::kLeftShift});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Enter hotkey of command for    ");
}

TEST(SafetyIndicator, SitsOnTheLastRowInEveryRowMode) {
  // Each round builds its own home, console and app, so no row mode carries over into the next.
  // The indicator is drawn at the layout's main row 24, which has to come out as screen row 24, 42
  // or 49.
  for (const int rows : {25, 43, 50}) {
    core::testing::TestHome home;
    pc::HeadlessConsole console(rows);
    settings::SettingsBlock s = settings::initialSettings();
    s.setSafetyMode(true);
    s.setRowCountText(std::to_string(rows));
    home.install();
    writeSettings(home, s);
    app::App app;
    app::startUp(app, std::nullopt);
    ASSERT_EQ(app.shell.layout.screenRows(), rows);
    EXPECT_EQ(screen::video().charAt(rows - 1, 0), settings::kSafetyOn) << rows;
  }
}

}  // namespace
}  // namespace tools
