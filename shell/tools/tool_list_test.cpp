// Tests for the tool list screen: order, keys, fast find, delete, rename, editor hooks.
#include "shell/tools/tool_list.h"

#include <gtest/gtest.h>

#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "platform/text/trim.h"
#include "shell/app/app.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/core/record_file.h"
#include "shell/core/settings_file.h"
#include "shell/core/test_home.h"
#include "shell/app/test_app.h"
#include "shell/tools/tools_file.h"

namespace tools {
namespace {

using input::kLeftShift;
namespace key = input::key;

// Drives the list screen with queued keys on a headless console and checks the screen text, the
// tools file and the returned name. A key hook takes a snapshot each time a key is about to be
// read, so entry i of a recorded vector shows the state before key i, and the effect of a key is
// seen in the next entry. Each test therefore queues its keys first, ending with one that closes
// the screen, then opens the list and compares the snapshots afterwards. This helper builds a live
// record with one command line that echoes the tool's own name.
std::string tool(const std::string& name, const std::string& command = "echo") {
  return encodeHeaderLine({name, 0}) + encodeCommandLine({kConditionBase, '#', command + " " + name});
}

struct ToolListTest : ::testing::Test, app::testing::TestApp {
  // At every key: the box's first line, and the entry under the list's bar.
  std::vector<std::string> boxes;
  // Read at the row in the window record, so a bar that moved without the list being scrolled
  // would show up as a wrong name.
  std::vector<std::string> bars;
  // Fifteen columns hold the label, a space and four digits, as in "of Tools = 2000".
  std::vector<std::string> counts;

  // Sets the hook after start-up, so the vectors begin with the keys of the test itself.
  ToolListTest() {
    app::startUp(app, std::nullopt);
    input::setKeyHook([this] {
      boxes.push_back(screen::video().readText(8, 24, 31));
      const core::WindowRecord& w = shell.window(core::kToolListWindow);
      bars.push_back(text::trimRight(screen::video().readText(w.cursorRow, w.left, w.width)));
      counts.push_back(text::trimRight(screen::video().readText(shell.layout.toolListRow(20), 23, 15)));
    });
  }
  // Returns once a queued key closes the screen, so the keys must be pushed before the call.
  std::optional<std::string> open(ToolListMode mode = ToolListMode::Full, const ToolListEditor& editor = {}) {
    return toolListScreen(shell, app.tools.dataFiles, mode, editor);
  }
  std::string row(int r, int col, int len) { return screen::video().readText(r, col, len); }
};

TEST_F(ToolListTest, ListsAllToolsSortedWithoutCaseAndRunsTheChosenOneAfterClosing) {
  // Changing the T of the GONE header to a space marks that record as deleted, so four of the five
  // tools are listed.
  toolsFile(tool("zip") + tool("ALPHA") + encodeHeaderLine({"GONE", 0}).replace(1, 1, " ") + tool("note") +
            tool("SYS_VIEW"));
  std::vector<std::string> shown;
  // Replaces the fixture's hook. Each key adds six strings, five list rows and the count, so the
  // first six show the list as it opened.
  input::setKeyHook([&] {
    for (int r = 6; r <= 10; ++r) shown.push_back(text::trimRight(row(r, 42, 14)));
    shown.push_back(row(20, 23, 12));
  });
  // Queued before the menu opens, because the second handleKey call below does not return until
  // the list has closed and the tool has run.
  keys({{key::Down, 0}, {key::Enter, 0}});
  // "l" opens the Tool Commands menu, "l" there the list.
  app::handleKey(app, {'l', 0});
  app::handleKey(app, {'l', 0});
  ASSERT_GE(shown.size(), 6u);
  // Plain byte order would put SYS_VIEW before note, as a capital S is below a small n.
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 6),
            (std::vector<std::string>{"ALPHA", "note", "SYS_VIEW", "zip", "", "of Tools = 4"}));
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\necho note\r\n") << "Down then Enter runs the second name";
  // The list has put back the window that was current before it opened.
  EXPECT_EQ(shell.settings.currentWindow(), core::kToolsOnPageWindow);
}

TEST_F(ToolListTest, ShiftLetterJumpsToTheFirstNameNotBelowIt) {
  struct Case {
    std::vector<std::string> names;
    char letter;
    std::string selected;
  };
  // The names are given in sorted order. M falls between ALPHA and NOTE and so selects NOTE; the
  // small-letter names show that case is ignored.
  const std::vector<Case> cases = {
      {{"ALPHA", "NOTE", "ZIP"}, 'M', "NOTE"},
      {{"ALPHA", "NOTE", "ZIP"}, 'A', "ALPHA"},
      {{"alpha", "note", "zip"}, 'N', "note"},
      {{"ALPHA", "MAX", "NOTE"}, 'Z', "NOTE"},  // none reaches Z: the last
  };
  for (const Case& c : cases) {
    std::string records;
    for (const std::string& n : c.names) records += tool(n);
    toolsFile(records);
    // Emptied for each case, so that back() is the bar seen at this case's Esc, after the jump.
    bars.clear();
    keys({{uint16_t(c.letter), kLeftShift}, {key::Esc, 0}});
    EXPECT_EQ(open(), std::nullopt);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.back(), c.selected) << c.letter;
  }
}

TEST_F(ToolListTest, TheBarShowsTheSelectedNameAfterEveryMove) {
  std::string records;
  // Header lines without commands are enough for the list. They give T100 to T139, more than one
  // window holds.
  for (int i = 0; i < 40; ++i) records += encodeHeaderLine({"T" + std::to_string(100 + i), 0});
  toolsFile(records);
  struct Step {
    input::KeyCode key;
    std::string bar;
  };
  // A page is 15 entries: T100, T115, T130, and then the end of the list stops the bar at T139.
  const Step steps[] = {{key::End, "T139"}, {key::Up, "T138"}, {key::Home, "T100"}, {key::PgDn, "T115"},
                        {key::PgDn, "T130"}, {key::PgDn, "T139"}, {key::Home, "T100"}};
  for (const Step& st : steps) console.pushKey(st.key);
  console.pushKey(key::Enter);
  const std::optional<std::string> chosen = open();
  // One snapshot for each step and one for Enter. The first shows the bar before any step, hence
  // the i + 1 below.
  ASSERT_EQ(bars.size(), std::size(steps) + 1);
  for (size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(bars[i + 1], steps[i].bar) << "after step " << i;
  EXPECT_EQ(chosen, "T100");
}

// Writes no tools, so commands that need an entry must do nothing. The create hook returns false,
// which leaves the list as it is.
TEST_F(ToolListTest, EmptyListTakesOnlyNewFastFindHelpAndExit) {
  int created = 0;
  ToolListEditor editor;
  editor.create = [&](core::Shell&) { return ++created, false; };
  // ADD_FAILURE() marks the test as failed if the hook is ever called; the comma then supplies the
  // bool to return.
  editor.edit = [&](core::Shell&, std::string_view) { return ADD_FAILURE(), false; };
  keys({{key::Enter, 0}, {'M', kLeftShift}, {'d', 0}, {'r', 0}, {'e', 0}, {'n', 0}, {'f', 0}, {key::Enter, 0},
        {'x', 0}});
  EXPECT_EQ(open(ToolListMode::Full, editor), std::nullopt);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(counts.back(), "of Tools = 0");
  // The last snapshot is taken at x, and the one before it at the Enter that closes the help box.
  EXPECT_EQ(boxes[boxes.size() - 2], "Use the <Shift> key along with ");
  // The snapshots before the help box must show no message, such as the one that asks about
  // deleting.
  for (size_t i = 0; i + 2 < boxes.size(); ++i) EXPECT_EQ(boxes[i].find("Tool"), std::string::npos) << boxes[i];
}

TEST_F(ToolListTest, DeleteAsksFirstRefusesSystemToolsAndReadsTheListAgain) {
  toolsFile(tool("ALPHA") + tool("BETA") + tool("SYS_VIEW"));
  // Esc and Enter answer the confirmation. The last d needs two Enters, one to confirm and one to
  // close the refusal.
  keys({{'d', 0}, {key::Esc, 0},                 // cancelled
        {'d', 0}, {key::Enter, 0},               // ALPHA goes
        {key::End, 0}, {'d', 0}, {key::Enter, 0}, {key::Enter, 0},  // SYS_VIEW refused
        {key::Esc, 0}});
  open();
  EXPECT_FALSE(findTool(shell, app.tools.dataFiles, "ALPHA"));
  EXPECT_TRUE(findTool(shell, app.tools.dataFiles, "BETA"));
  EXPECT_TRUE(findTool(shell, app.tools.dataFiles, "SYS_VIEW"));
  EXPECT_EQ(shell.settings.deletedTools(), 1);
  // Snapshot 4 is taken at End, right after ALPHA was deleted and before the bar moves.
  EXPECT_EQ(bars[4], "BETA") << "the list was read again from its first name";
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "You may not delete or rename   "), boxes.end());
}

TEST_F(ToolListTest, RenameChecksTheNewName) {
  struct Case {
    std::string_view selectKeys;  // "" the first entry, "E" End
    std::string_view newName;     // empty: nothing is asked
    std::string_view message;     // the box after the answer ("" none)
    std::vector<std::string> names;
  };
  // Sorted, the list starts with ALPHA and ends with SYS_VIEW, so an empty selectKeys renames
  // ALPHA and End picks the system tool.
  const Case cases[] = {
      {"E", "", "You may not delete or rename   ", {"ALPHA", "NOTE", "SYS_VIEW"}},
      {"", "note", "Another Tool already exists by ", {"ALPHA", "NOTE", "SYS_VIEW"}},
      {"", "sys_mine", "You may not create new System  ", {"ALPHA", "NOTE", "SYS_VIEW"}},
      {"", " ", "You must supply a tool name.   ", {"ALPHA", "NOTE", "SYS_VIEW"}},
      {"", "Omega", "", {"NOTE", "Omega", "SYS_VIEW"}},
  };
  for (const Case& c : cases) {
    // Written again for each case, since the last one really renames a tool.
    toolsFile(tool("NOTE") + tool("ALPHA") + tool("SYS_VIEW"));
    boxes.clear();
    if (c.selectKeys == "E") console.pushKey(key::End);
    console.pushKey('r');
    // A system tool is refused before the prompt, so typed text would go to the wrong place.
    if (!c.newName.empty()) {
      console.pushText(c.newName);
      console.pushKey(key::Enter);
    }
    if (!c.message.empty()) console.pushKey(key::Enter);
    console.pushKey(key::Esc);
    open();
    EXPECT_EQ(listTools(shell, app.tools.dataFiles).size(), 3u);
    std::vector<std::string> names;
    // Looks up each possible name in sorted order and collects the stored spelling, which shows
    // both what was renamed and what was kept.
    for (const char* n : {"ALPHA", "NOTE", "Omega", "SYS_VIEW"})
      if (findTool(shell, app.tools.dataFiles, n)) names.push_back(findTool(shell, app.tools.dataFiles, n)->name);
    EXPECT_EQ(names, c.names) << c.newName;
    if (!c.message.empty()) {
      ASSERT_GE(boxes.size(), 2u);
      // The final Esc makes the last snapshot, so the message is in the one before, taken at the
      // Enter that closes it.
      EXPECT_EQ(boxes[boxes.size() - 2], c.message) << c.newName;
    }
  }
}

TEST_F(ToolListTest, OverTwoThousandToolsShowsTheFirstTwoThousand) {
  std::string records;
  // Names run from T10000 to T12000, so the 2000th is T11999 and T12000 is left out.
  for (int i = 0; i < 2001; ++i) records += encodeHeaderLine({"T" + std::to_string(10000 + i), 0});
  toolsFile(records);
  // Enter closes the warning. No name reaches Z, so the jump goes to the last entry listed.
  keys({{key::Enter, 0}, {'Z', kLeftShift}, {key::Esc, 0}});
  open();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], "Over 2000 tools were found.    ");
  EXPECT_NE(boxes[1], boxes[0]);
  EXPECT_NE(boxes[2], boxes[0]) << "shown once";
  EXPECT_EQ(bars.back(), "T11999") << "the 2001st is not listed";
  EXPECT_EQ(counts.back(), "of Tools = 2000");
}

TEST_F(ToolListTest, LookUpModeOnlyNavigatesFindsAndExits) {
  toolsFile(tool("ALPHA") + tool("NOTE") + tool("SYS_VIEW"));
  ToolListEditor editor;
  editor.create = [](core::Shell&) { return ADD_FAILURE(), false; };
  editor.edit = [](core::Shell&, std::string_view) { return ADD_FAILURE(), false; };
  // Taken before the list opens, to compare every cell once it has closed.
  const std::vector<screen::Cell> before = screen::video().cells();
  // The command keys must do nothing here, while the jump to N still moves the bar.
  keys({{key::Enter, 0}, {'e', 0}, {'n', 0}, {'d', 0}, {'r', 0}, {'N', kLeftShift}, {'x', 0}});
  input::setKeyHook([&, hook = std::function<void()>([this] {
                          boxes.push_back(row(8, 24, 31));
                          bars.push_back(text::trimRight(row(shell.window(core::kToolListWindow).cursorRow, 42, 14)));
                        })] {
    hook();
    // These 13 columns are where full mode writes "<ENTER> - run".
    EXPECT_EQ(row(8, 23, 13), std::string(13, ' ')) << "no command texts";
    EXPECT_EQ(row(13, 24, 13), "f - fast find");
  });
  EXPECT_EQ(open(ToolListMode::LookUp, editor), std::nullopt);
  EXPECT_TRUE(screen::video().cells() == before) << "the screen under the list comes back";
  EXPECT_EQ(listTools(shell, app.tools.dataFiles).size(), 3u);
  EXPECT_EQ(bars.back(), "NOTE");
  for (size_t i = 0; i + 1 < boxes.size(); ++i) EXPECT_EQ(boxes[i], boxes[0]) << "no box opened";
}

TEST_F(ToolListTest, EditorHooksGetTheSelectedNameAndANewNameRereadsTheList) {
  toolsFile(tool("ALPHA") + tool("NOTE"));
  std::vector<std::string> edited;
  ToolListEditor editor;
  editor.edit = [&](core::Shell& s, std::string_view name) {
    edited.emplace_back(name);
    // Only NOTE reports a save under a new name, after adding a third tool. The edit of ALPHA
    // returns false and the bar stays, so Down reaches NOTE.
    if (name != "NOTE") return false;
    appendTool(s, app.tools.dataFiles, {"MORE", 0}, {});
    return true;
  };
  keys({{'e', 0}, {key::Down, 0}, {'e', 0}});
  console.pushClick(7, 45);  // a click in the list is "e" too
  console.pushKey(key::Esc);
  open(ToolListMode::Full, editor);
  EXPECT_EQ(edited, (std::vector<std::string>{"ALPHA", "NOTE", "ALPHA"})) << "re-read: the first entry again";
  EXPECT_EQ(counts.back(), "of Tools = 3");
}

// Stands outside the fixture because it needs a console of 50 rows and two starts: the first app
// saves the row count, the second starts with it.
TEST(ToolListRows, FiftyRowsMoveTheWholeScreenSixRowsDown) {
  core::testing::TestHome home;
  pc::HeadlessConsole console(50);
  home.install();
  home.write("KZ_TOOLS.DAT", ";v3.0 \r\n" + tool("BETA") + tool("ALPHA"));
  app::App app;
  app::startUp(app, std::nullopt);
  app.shell.settings.setRowCountText("50");
  std::vector<std::string> shown;
  input::setKeyHook([&] {
    // Rows 5, 6, 7, 8 and 20 of the 25-row layout, each moved down by six.
    for (int r : {11, 12, 13, 14, 26}) shown.push_back(text::trimRight(screen::video().readText(r, 23, 33)));
  });
  console.pushKey(input::key::Esc);
  // The row count takes effect at the next start.
  app::App fifty;
  core::saveSettings(app.shell);
  app::startUp(fifty, std::nullopt);
  ASSERT_EQ(fifty.shell.layout.screenRows(), 50);
  EXPECT_EQ(toolListScreen(fifty.shell, fifty.tools.dataFiles, ToolListMode::Full), std::nullopt);
  // The hook refers to the local vector, so it is removed before that goes out of scope.
  input::setKeyHook(nullptr);
  ASSERT_EQ(shown.size(), 5u);
  // Read from column 23: the commands box ends at column 38, the list box starts at 41.
  EXPECT_EQ(shown[0], "  Commands:    \xB3  \xB3 ** Tools **");
  // The literal is split because A is a hex digit and would otherwise be read as part of the \xB3
  // escape. BETA needs the same.
  EXPECT_EQ(shown[1], "               \xB3  \xB3" "ALPHA");
  EXPECT_EQ(shown[2], "               \xB3  \xB3" "BETA");
  EXPECT_EQ(shown[3], "<ENTER> - run  \xB3  \xB3");
  EXPECT_EQ(shown[4], "of Tools = 2   \xB3  \xB3");
}

}  // namespace
}  // namespace tools
