// Tests for the menu lines: every menu as drawn with its hotkey cells, case flip, freeze labels.
#include "shell/core/menu_lines.h"

#include <gtest/gtest.h>

#include "platform/pc/headless_console.h"
#include "platform/text/trim.h"
#include "shell/core/menu_table.h"

namespace core {
namespace {

// Checks the menu lines as they land on the screen. Each expected row pairs its text with a line
// of carets for the hotkey cells, two rows per menu, so menu m starts at entry 2 * m. The fixture
// loads the texts and toggle labels; a test then changes the settings or the letter case, calls
// selectMenu or refreshToggleLabels, and reads back cells, menu texts or settings. The fixture is
// built anew for each test, so flips and frozen flags don't carry over.
struct Row {
  // Both strings are written without blanks at the end, as expectRows trims what it reads before
  // comparing.
  std::string_view text;
  std::string_view hotkeys;  // "^" where the cell has the hotkey colour
};

// Rows 0 and 1 of menus 0-13 as installed (lower hotkey mode, toggles from the settings).
constexpr Row kLowerMode[] = {
    {"Commands: copy move *edit *view del ren ord attr toggtime bookmark/jump/swap kal",
     "          ^    ^     ^     ^    ^   ^   ^   ^      ^      ^        ^     ^   ^"},
    {"%1,2,t +:exp \x1A" ":stack z:todo y:edtool upr-lwr ? exit More: sys page tool dir file",
     " ^ ^ ^ ^     ^       ^      ^           ^    ^  ^         ^   ^       ^  ^  ^"},
    {"System Commands: *dOS kal jobs safety:off display blanker rows mouse:on  f-keys",
     "                  ^   ^   ^    ^           ^      ^       ^    ^         ^"},
    {"pagescrollsize keyclearing:on  ZEPHkeyrate:off about   freeze ? <esc>",
     "^                  ^                 ^         ^           ^  ^ ^^^^^"},
    {"Page Commands: new delete unfreeze ? <esc>",
     "               ^   ^            ^  ^ ^^^^^"},
    {"Tool Reference Commands: move append remove editname edithotkey sortbyname",
     "                         ^    ^      ^      ^               ^   ^"},
    {"Tool Commands: list new y:edtool import run debug:off *viewbatch",
     "               ^    ^   ^        ^      ^   ^              ^"},
    {"& Variable Commands: edit_%1,%2 swap1&2 clearALL (%1,%2,%o, %t)   freeze ? <esc>",
     "                           ^  ^  ^      ^                             ^  ^ ^^^^^"},
    {"Directory Commands: new empty removefiles kill rename %t b/j/w   freeze ? <esc>",
     "                    ^   ^           ^     ^    ^       ^ ^ ^ ^       ^  ^ ^^^^^"},
    {"Copy %d - 1:full_tree 2:full_tree+files 3:visible_tree 4:visible_tree+files",
     "          ^           ^                 ^              ^"},
    {"More File Commands: *print *undel *find <spc>:tag\\untag <sh-spc>:tag\\untagALL",
     "                     ^      ^      ^    ^^^^^           ^^^^^^^^"},
    {",:toggtags .:tagontype mask <:clearmask >:maskontype associate   freeze ? <esc>",
     "^          ^           ^    ^           ^            ^               ^  ^ ^^^^^"},
    {"Copy to: selected_directory  %t  bookmark  root_directory_of... <esc>",
     "         ^                    ^  ^         ^                    ^^^^^"},
    {"Move around directory tree to select destination (if not using %t or bookmark)",
     ""},
    {"*F1:Page_List     *F2:Help_Page     *F3:Undefined     *F4:Undefined     ? <esc>",
     "  ^                 ^                 ^                 ^               ^ ^^^^^"},
    {"*F5:Undefined     *F6:Undefined     *F7:Undefined     *F8:Undefined     unfreeze",
     "  ^                 ^                 ^                 ^                     ^"},
    {"Commands: add del copy paste move edit linetype z:pause when run:1x/alltagged",
     "          ^   ^   ^    ^     ^    ^        ^    ^       ^        ^       ^"},
    {"safety memory:in/out/refresh tools formatinfo ? save save_as save2file quit",
     "     ^        ^  ^   ^          ^  ^          ^ ^      ^         ^     ^"},
    {"Order by: name type size_smallest size_biggest date_earliest date_latest <esc>",
     "          ^    ^         ^             ^            ^             ^      ^^^^^"},
    {"",
     ""},
    {"Attribute: archive read-only hidden system <esc>",
     "           ^       ^         ^      ^      ^^^^^"},
    {"If <shift> key used with hotkey, attribute will be turned off instead of on.",
     ""},
    {"Enter desired input for tool: manual_input  variables: %i %1 %2 %o  none <esc>",
     "                              ^                         ^  ^  ^  ^  ^    ^^^^^"},
    {"",
     ""},
    {"Bookmark #: 1.                     2.                     3.",
     "            ^                      ^                      ^"},
    {"   <esc>    4.                     5.                     6.",
     "   ^^^^^    ^                      ^                      ^"},
    {" VORTALIX v3.0  <esc>",
     "                ^^^^^"},
    {"",
     ""},
};

// Menus 0 and 1 after the hotkey case flip.
constexpr Row kUpperMode[] = {
    {"Commands: Copy Move *Edit *View Del Ren Ord Attr toGgtime Bookmark/Jump/sWap Kal",
     "          ^    ^     ^     ^    ^   ^   ^   ^      ^      ^        ^     ^   ^"},
    {"%1,2,T +:exp \x1A" ":stack Z:todo Y:edtool upr-lwr ? eXit More: Sys Page tooL dIr File",
     " ^ ^ ^ ^     ^       ^      ^           ^    ^  ^         ^   ^       ^  ^  ^"},
    {"System Commands: *DOS Kal Jobs Safety:off dIsplay Blanker Rows Mouse:on  F-keys",
     "                  ^   ^   ^    ^           ^      ^       ^    ^         ^"},
    {"Pagescrollsize keycLearing:on  ZEPHkeYrate:off About   freeZe ? <esc>",
     "^                  ^                 ^         ^           ^  ^ ^^^^^"},
};

struct MenuLinesTest : ::testing::Test {
  pc::HeadlessConsole console;
  Shell shell;
  MenuLinesTest() {
    initMenuTexts(shell);
    // Has to follow initMenuTexts, which would overwrite the labels. The table has mouse off and
    // key rate on, but the expected rows show mouse:on and keyrate:off, so they match only after
    // this call.
    refreshToggleLabels(shell);
  }
  // `rows` must point to two entries, for screen rows 0 and 1.
  void expectRows(size_t menu, const Row* rows) {
    for (int r = 0; r < 2; ++r) {
      std::string hot;
      // Builds the caret line from colours alone, so a hotkey cell is found whatever character it
      // shows.
      for (int c = 0; c < screen::kColumns; ++c)
        hot += shell.video().attrAt(r, c) == shell.colour(settings::ColourItem::MenuHotkeys) ? '^' : ' ';
      EXPECT_EQ(text::trimRight(shell.video().readText(r, 0, 80)), rows[r].text) << "menu " << menu << " row " << r;
      EXPECT_EQ(text::trimRight(hot), rows[r].hotkeys) << "menu " << menu << " row " << r;
    }
    // No menu starts row 0 with a hotkey, so this cell must have the plain colour. The caret line
    // only tells hotkey from not hotkey and would let a wrong plain colour through.
    EXPECT_EQ(shell.video().attrAt(0, 0), shell.colour(settings::ColourItem::CommandLines));
  }
};

TEST_F(MenuLinesTest, EveryMenuDrawsItsTextAndHotkeys) {
  // The menus are drawn one after another on the same screen. An empty second row, as in menu 9
  // after menu 8, therefore also shows that both rows are cleared before a draw.
  for (size_t m = 0; m < kMenus.size(); ++m) {
    // Selecting also sets the freeze label before drawing. The table's text for menu 1 says
    // "unfree~ze", but the expected row has blanks in front of "freeze" because its flag is off.
    selectMenu(shell, m);
    expectRows(m, &kLowerMode[2 * m]);
  }
}

TEST_F(MenuLinesTest, UpperModeShowsCapitalHotkeys) {
  flipMenuHotkeys(shell);
  // The caret lines are the same as in lower mode: a flip changes a letter where it stands and
  // moves no cell. Hotkeys marked with "^", such as "?", are not touched.
  for (size_t m = 0; m < 2; ++m) {
    selectMenu(shell, m);
    expectRows(m, &kUpperMode[2 * m]);
  }
  // Menu 7's text lives in the settings and flips there too; a second flip restores all.
  EXPECT_NE(shell.settings.functionKeyMenuText().find("unfree~Ze"), std::string::npos);
  flipMenuHotkeys(shell);
  // A flip changes the texts but draws nothing, so the menu is selected again before the screen is
  // read.
  selectMenu(shell, 0);
  expectRows(0, &kLowerMode[0]);
}

TEST_F(MenuLinesTest, FreezeLabelFollowsTheFlag) {
  // In upper hotkey mode the label's hotkey is "Z".
  for (bool upperMode : {false, true}) {
    // The second pass goes on with the same shell, so one flip takes it from lower to upper mode.
    if (upperMode) flipMenuHotkeys(shell);
    // These are the six menus with hasFreezeLabel set; for the others selectMenu leaves the text
    // alone.
    for (size_t m : {kSystemMenu, kPageMenu, kToolMenu, kDirectoryMenu, kMoreFileMenu, kFunctionKeyMenu}) {
      // The flag goes both ways, so the label is rewritten from "un" and from blanks. The search
      // looks only for "free~ze", so it still finds the label once "un" is gone.
      for (bool frozen : {false, true, false}) {
        shell.settings.setMenuFrozen(m, frozen);
        selectMenu(shell, m);
        const std::string& text = shell.menu.texts[m];
        // Stops the test here if the label is missing, as substr throws when given npos as its
        // start.
        ASSERT_NE(freezeLabelAt(text), std::string::npos) << m << " " << upperMode;
        EXPECT_EQ(text.substr(freezeLabelAt(text), 2), frozen ? "un" : "  ") << m << " " << upperMode;
        EXPECT_EQ(shell.settings.freezeState(), frozen ? 0 : 2) << m;
      }
    }
    // The loop above leaves this menu unfrozen. It is frozen again to show that selectMenu stores
    // the changed text in the settings too, not just in the working copy.
    shell.settings.setMenuFrozen(kFunctionKeyMenu, true);
    selectMenu(shell, kFunctionKeyMenu);
    const std::string saved = shell.settings.functionKeyMenuText();
    // Menu 7's text ends with its label, and "unfree~ze" with its marker is nine characters long.
    EXPECT_EQ(saved.substr(saved.size() - 9), upperMode ? "unfree~Ze" : "unfree~ze");
  }
}

TEST_F(MenuLinesTest, ToggleLabelsFollowTheSettings) {
  // Each value is the opposite of what the installed rows show (safety off, mouse on, key rate
  // off, debug off), so a label that was not rewritten fails.
  shell.settings.setSafetyMode(true);
  shell.settings.setMouse(false);
  shell.settings.setKeyRate(true);
  shell.settings.setDebug(true);
  refreshToggleLabels(shell);
  // "on" is padded to the width of "off", and the text's own blank follows, hence two blanks here
  // but one after "mouse:off".
  EXPECT_NE(shell.menu.texts[kSystemMenu].find("~safety:on  d~isplay"), std::string::npos);
  EXPECT_NE(shell.menu.texts[kSystemMenu].find("~mouse:off ~f-keys"), std::string::npos);
  EXPECT_NE(shell.menu.texts[kSystemMenu].find("ZEPHke~yrate:on  "), std::string::npos);
  EXPECT_NE(shell.menu.texts[kToolMenu].find("~debug:on  *view"), std::string::npos);
}

}  // namespace
}  // namespace core
