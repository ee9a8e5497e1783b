// Tests for the tool editor: its screen, line commands, options, saving and the ways in.
#include "shell/tools/tool_editor.h"

#include <gtest/gtest.h>

#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "platform/text/trim.h"
#include "shell/app/app.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/record_file.h"
#include "shell/core/settings_file.h"
#include "shell/core/test_home.h"
#include "shell/app/test_app.h"
#include "shell/tools/page_record.h"
#include "shell/tools/tools_file.h"

namespace tools {
namespace {

namespace key = input::key;
using namespace std::string_literals;

// Drives the tool editor with real key events and checks what it shows and what it leaves in the
// tools file. A test writes the file, queues its keys and then calls editTool or newTool, which
// reads from that queue until the editor closes, so the keys must be queued first. A key hook runs
// at every key read and catches boxes, screens or the current menu in mid-run. Afterwards the file
// is compared byte for byte, with kVersion as its first line. Later tests reach the editor through
// the shell's menus and on a 50-row screen.
const std::string kVersion = ";v3.0 \r\n";

// Builds a live tool's header record: the mark " T", the name padded with spaces (or cut) to
// kToolNameLength, a comma and the raw flags byte. The flags are appended as a char, so a zero
// byte stays in the string. The same record with two spaces for the mark is how the tests expect a
// replaced tool to look.
std::string header(const std::string& name, char flags) {
  std::string padded = name;
  padded.resize(kToolNameLength, ' ');
  return " T\xFE" + padded + "," + flags + "\r\n";
}
// Builds a command line record: condition byte, stored type letter, separator, text. For example
// line('\x61', 'N', "OTHER,arg") is a tool call with the pause and final-file bits set on the 0x20
// base.
std::string line(char condition, char type, const std::string& text) {
  return std::string{condition, type, '\xFE'} + text + "\r\n";
}

struct ToolEditorTest : ::testing::Test, app::testing::TestApp {
  // The message box's first line at every key.
  std::vector<std::string> boxes;

  // The hook is set after startUp, so keys read during start-up are not recorded. A test that sets
  // its own hook replaces this one and must fill `boxes` itself if it needs it.
  ToolEditorTest() {
    app::startUp(app, std::nullopt);
    input::setKeyHook([this] { boxes.push_back(text::trimRight(console.text(8, 24, 31))); });
  }
  // Compares whole entries, not parts of them: the expected text must be all of the box's first
  // line, cut where the box wraps and without trailing spaces.
  bool seen(std::string_view box) const { return std::find(boxes.begin(), boxes.end(), box) != boxes.end(); }
};

TEST_F(ToolEditorTest, ShowsTheOptionsTheLinesWithTheirLettersAndTheBuffer) {
  // Flags 0x20, 0x10 and 0x01 add up to 0x31: Safety Mode, run for all tagged files, keep but
  // refresh files. The NEXT tool behind it shows that the lines stop at the following header.
  toolsFile(header("SHOWN", char(0x20 | 0x10 | 0x01)) + line('\x61', '#', "copy %i a:") + line('\x28', 'N', "OTHER,x") +
            line('\x30', 'W', "Which drive?") + header("NEXT", 0));
  std::vector<std::string> screen;
  input::setKeyHook([&] {
    // Keeps only the screen at the first key, which is the editor as it opened.
    if (!screen.empty()) return;
    for (int r = 0; r < 25; ++r) screen.push_back(console.rowText(r));
  });
  // Queued before the call because editTool returns only once the editor has closed.
  keys({{'q', 0}});
  EXPECT_FALSE(editTool(shell, app.tools, "shown"));
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[2].substr(6, 16), "Tool Information");
  EXPECT_EQ(screen[2].substr(33, 5), "Type:");
  EXPECT_EQ(screen[2].substr(40, 38), "Command Lines in Tool:  SHOWN         ");
  EXPECT_EQ(screen[5].substr(7, 25), "Run for all tagged files.");
  EXPECT_EQ(screen[7].substr(7, 23), "Keep but refresh files.");
  EXPECT_EQ(screen[8].substr(2, 27), "3.Runs in Safety Mode:  Yes");
  const std::string legend[] = {"# - DOS Command", "D,C - Description,Comment", "T - Tool", "S - Set Variable",
                                 "U,W - Get User Input", "M - Message", "P - Password", "K - Stuff Keyboard",
                                 "G - Goto Page"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(text::trimRight(screen[12 + i].substr(0, 31)), "   " + legend[i]) << 12 + i;
  EXPECT_EQ(screen[24].substr(7, 11), "p,1,f,w,>,<");
  // Letters end in column 35; the text starts in column 40.
  EXPECT_EQ(screen[4].substr(32, 18), " pf#    copy %i a:");
  EXPECT_EQ(screen[5].substr(32, 18), "  1T    OTHER,x   ");
  EXPECT_EQ(screen[6].substr(32, 22), "  wW    Which drive?  ");
  // The row below the third line is blank, so nothing of the NEXT tool is taken in.
  EXPECT_EQ(text::trimRight(screen[7].substr(33, 45)), "");
  EXPECT_EQ(screen[24].substr(33, 36), "Buffer: <                       ...>");
  EXPECT_EQ(toolsFileNow(), kVersion + header("SHOWN", char(0x31)) + line('\x61', '#', "copy %i a:") +
                                line('\x28', 'N', "OTHER,x") + line('\x30', 'W', "Which drive?") + header("NEXT", 0))
      << "q closes without writing";
}

TEST_F(ToolEditorTest, AMissingToolIsNamedAndNothingOpens) {
  toolsFile(header("SHOWN", 0));
  keys({{'\r', 0}});
  // The trailing spaces of the name asked for are dropped before it is quoted. The box then pads
  // the quoted name to 16 columns, 14 for the name and 2 for the quotes, which gives the 9 spaces
  // before "could".
  EXPECT_FALSE(editTool(shell, app.tools, "NOSUCH   "));
  EXPECT_TRUE(seen("Tool 'NOSUCH'         could")) << (boxes.empty() ? "" : boxes.front());
  EXPECT_EQ(toolsFileNow(), kVersion + header("SHOWN", 0));
}

TEST_F(ToolEditorTest, LetterTableCoversEveryConditionAndTheImbedType) {
  struct Case {
    uint8_t condition;
    char type;
    std::string letters;
  };
  // Each condition is the base 0x20 plus bits: 0x01 p, 0x02 <, 0x04 >, 0x08 1, 0x10 w, 0x40 f. So
  // 0x61 is 0x20 + 0x40 + 0x01 and shows as "pf", and the stored type N shows as T.
  const Case cases[] = {
      {0x20, '#', "#"},   {0x21, 'M', "pM"},  {0x22, 'C', "<C"},  {0x24, 'D', ">D"},
      {0x28, 'S', "1S"},  {0x30, 'U', "wU"},  {0x60, 'K', "fK"},  {0x61, 'N', "pfT"},
  };
  for (const Case& c : cases) EXPECT_EQ(lineLetters(c.condition, c.type), c.letters) << int(c.condition);
}

TEST_F(ToolEditorTest, TheTypeQuestionNamesTheTypesAndEveryKeyGivesItsType) {
  struct Case {
    char key;
    char type;  // stored
  };
  const Case cases[] = {{'#', '#'}, {'3', '#'}, {'c', 'C'}, {'d', 'D'}, {'t', 'N'}, {'s', 'S'},
                        {'u', 'U'}, {'w', 'W'}, {'M', 'M'}, {'p', 'P'}, {'k', 'K'}, {'g', 'G'}};
  for (const Case& c : cases) {
    toolsFile(header("T", 0) + line('\x20', 'D', "x"));
    // A save that replaces a tool raises this counter, so it is set back to start each case from
    // the same state.
    shell.settings.setDeletedTools(0);
    int read = 0;
    std::vector<std::string> question;  // the screen at the key after "t"
    input::setKeyHook([&] {
      // The second key read is the "n" that answers the question, so the question is on the screen
      // and not yet answered.
      if (++read == 2)
        for (int r = 0; r < 25; ++r) question.push_back(console.rowText(r));
    });
    // "n" is refused although N is the letter stored for a tool line: the question takes T for
    // that type and waits on until the case's own key arrives.
    keys({{'t', 0}, {'n', 0}, {uint16_t(c.key), 0}, {'s', 0}});
    editTool(shell, app.tools, "T");
    // Saving does not write over the old record. Its mark is blanked, its lines stay, and the new
    // version goes to the end of the file. The literal is split after \xFE because a hex escape
    // would swallow a following hex digit, such as the B of a tool name.
    EXPECT_EQ(toolsFileNow(), kVersion + "  \xFE" "T             ," + '\0' + "\r\n" + line('\x20', 'D', "x") +
                                  header("T", 0) + encodeCommandLine({kConditionBase, c.type, "x"}))
        << c.key;
    ASSERT_EQ(question.size(), 25u);
    EXPECT_EQ(text::trimRight(question[8].substr(24, 31)), "Enter letter of command type:");
    EXPECT_EQ(text::trimRight(question[9].substr(24, 31)), "#,C,D,T,S,U,W,M,P,K,G");
  }
}

TEST_F(ToolEditorTest, BuildsANewToolFromItsCommandsAndSavesItUnderTheGivenName) {
  toolsFile(header("OLD", 0));
  // A new tool starts without lines. "a" adds one with type # and the plain condition, and "e"
  // edits its text; text() types the characters and ends with Enter.
  keys({{'a', 0}, {'e', 0}});
  text("OTHER,arg");
  keys({{'t', 0}, {'t', 0},                   // type T: stored as N
        {'w', 0}, {'F', 0},                   // for Final file only
        {'z', 0},                             // pause: kept beside the condition
        {'c', 0}, {'p', 0},                   // a copy below
        {'t', 0}, {'x', 0}, {'3', 0},         // x is not a type: asked again; 3 is #
        {'w', 0}, {key::Esc, 0},              // the pick list cancelled
        {'a', 0}, {'e', 0}});
  // Spaces inside the text are kept, while those at its end are gone from the saved line.
  text("echo   done   ");
  // Any key but the arrows ends the move mode, here "x". Then g, r and y set 0x10, 0x01 and 0x20,
  // together the 0x31 in the saved header.
  keys({{'m', 0}, {key::Up, 0}, {key::Up, 0}, {'x', 0},  // the last line moves to the top
        {'g', 0}, {'r', 0}, {'y', 0}, {'s', 0}});
  text("NEWTOOL");
  // True because NEWTOOL was not in the file before; "s" asks for a name here since a new tool has
  // none.
  EXPECT_TRUE(newTool(shell, app.tools));
  EXPECT_EQ(toolsFileNow(), kVersion + header("OLD", 0) + header("NEWTOOL", char(0x31)) +
                                line('\x20', '#', "echo   done") + line('\x61', 'N', "OTHER,arg") +
                                line('\x61', '#', "OTHER,arg"));
}

TEST_F(ToolEditorTest, OptionKeysSetTheFlagsByte) {
  struct Case {
    std::string keys;
    char flags;
  };
  // "g" and "y" each set their own flag; a second "y" clears it, and "1" clears what "g" set. The
  // keys i, r and o choose one value for the low two bits, 3, 1 or 0, so the last one pressed
  // wins: "ir" leaves 0x01 and "ri" leaves 0x03.
  const Case cases[] = {
      {"", 0},           {"g", 0x10},         {"g1", 0},    {"y", 0x20},  {"yy", 0},
      {"i", 0x03},       {"io", 0},           {"ir", 0x01}, {"r", 0x01},  {"ri", 0x03},
  };
  for (const Case& c : cases) {
    toolsFile(header("T", 0));
    shell.settings.setDeletedTools(0);
    for (char k : c.keys) console.pushKey(uint16_t(k));
    console.pushKey('s');
    // Saving under the tool's own name is not a new name, so the result is false even though the
    // file changed.
    EXPECT_FALSE(editTool(shell, app.tools, "t"));
    EXPECT_EQ(toolsFileNow(), kVersion + "  \xFE" "T             ," + '\0' + "\r\n" + header("T", c.flags)) << c.keys;
  }
}

TEST_F(ToolEditorTest, EscClosesOnlyBeforeAnInlineEditAndQuitLosesTheChange) {
  const std::string file = header("KEEP", 0) + line('\x20', '#', "dir");
  toolsFile(file);
  // Nothing has been edited yet, so Esc alone closes the editor.
  keys({{key::Esc, 0}});
  editTool(shell, app.tools, "KEEP");
  EXPECT_EQ(toolsFileNow(), kVersion + file);

  std::vector<uint8_t> menus;
  input::setKeyHook([&] { menus.push_back(shell.settings.currentMenu()); });
  keys({{'e', 0}, {key::End, 0}});
  text(" /w");
  keys({{key::Esc, 0}, {'d', 0}, {key::Esc, 0}, {'q', 0}});
  editTool(shell, app.tools, "KEEP");
  // The ten keys are e, End, three for " /w", the Enter that text() adds, Esc, d, Esc and q. Had
  // either Esc closed the editor, fewer would have been read.
  EXPECT_EQ(menus.size(), 10u) << "every key was read: Esc was ignored both times, q closed";
  EXPECT_EQ(toolsFileNow(), kVersion + file);
}

TEST_F(ToolEditorTest, AddAndPasteStopAtTwentyLines) {
  toolsFile("");
  // Nineteen lines are added, and the first paste makes the twentieth. The second paste and the
  // "a" after it are each refused with a box that Enter closes, which gives the count of two.
  for (int i = 0; i < 19; ++i) console.pushKey('a');
  keys({{'c', 0}, {'p', 0}, {'p', 0}, {key::Enter, 0}, {'a', 0}, {key::Enter, 0}, {'q', 0}});
  newTool(shell, app.tools);
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "Maximum of 20 command lines in"), 2);
}

TEST_F(ToolEditorTest, SaveAsChecksTheNameAndMakesACopy) {
  struct Case {
    std::string name;
    std::vector<input::KeyEvent> after;  // answers after the name
    std::string message;                 // a box shown ("" none)
    std::string file;                    // the tools file after
  };
  const std::string a = header("A", 0) + line('\x20', '#', "one");
  const std::string b = header("B", 0) + line('\x20', '#', "two");
  // Names are matched without regard to case, so "b" finds B. Overwriting blanks the mark of B and
  // appends A's line under the name as typed, "b", while A itself stays as it is.
  const Case cases[] = {
      {"COPY", {}, "", a + b + header("COPY", 0) + line('\x20', '#', "one")},
      {"  ", {{key::Enter, 0}}, "You must supply a tool name.", a + b},
      {"sys_x", {{key::Enter, 0}}, "You may not create new System", a + b},
      {"b", {{key::Esc, 0}}, "Tool already exists. It will", a + b},
      {"b", {{key::Enter, 0}}, "Tool already exists. It will",
       a + "  \xFE" "B             ," + '\0' + "\r\n" + line('\x20', '#', "two") + header("b", 0) +
           line('\x20', '#', "one")},
  };
  for (const Case& c : cases) {
    toolsFile(a + b);
    boxes.clear();
    console.pushKey('v');
    // The name field opens with the current name in it. Fourteen backspaces, the full length of a
    // name, empty it whatever the tool is called.
    for (size_t i = 0; i < 14; ++i) console.pushKey(key::Backspace);
    text(c.name);
    for (const input::KeyEvent& k : c.after) console.pushKey(k);
    // A refused or cancelled save leaves the editor open, and it needs "q" to close; after a
    // successful one "q" would be left in the queue.
    if (c.file == a + b) console.pushKey('q');
    const bool savedNew = editTool(shell, app.tools, "A");
    EXPECT_EQ(console.input.pending(), 0u) << "q is read only when the save did not close the editor";
    // Only COPY is new to the file. Overwriting b succeeds too, but gives false.
    EXPECT_EQ(savedNew, c.name == "COPY") << c.name;
    EXPECT_EQ(toolsFileNow(), kVersion + c.file) << c.name;
    if (!c.message.empty()) {
      EXPECT_TRUE(seen(c.message)) << c.name;
    }
  }
}

TEST_F(ToolEditorTest, SystemToolsAreSavedWithSButNotCreatedBySaveAs) {
  toolsFile(header("SYS_VIEW", 0) + line('\x20', '#', "zephview %i"));
  // The SYS_ name that save-as refuses for a new tool is accepted here, because "s" writes back a
  // tool that already exists.
  keys({{'y', 0}, {'s', 0}});
  editTool(shell, app.tools, "sys_view");
  EXPECT_EQ(toolsFileNow(), kVersion + "  \xFE" "SYS_VIEW      ," + '\0' + "\r\n" +
                                line('\x20', '#', "zephview %i") + header("SYS_VIEW", 0x20) +
                                line('\x20', '#', "zephview %i"));
  // One record was replaced, so the count of deleted tools goes up by one.
  EXPECT_EQ(shell.settings.deletedTools(), 1);
}

TEST_F(ToolEditorTest, OpeningNeedsTheToolAndItsPassword) {
  toolsFile(header("LOCKED", 0) + line('\x20', 'P', passwordDigestText("secret")) + line('\x20', '#', "del *.*"));
  std::vector<uint8_t> menus;
  input::setKeyHook([&] {
    boxes.push_back(text::trimRight(console.text(8, 24, 31)));
    menus.push_back(shell.settings.currentMenu());
  });
  keys({{key::Enter, 0}});
  EXPECT_FALSE(editTool(shell, app.tools, "missing"));
  EXPECT_EQ(boxes.back(), "Tool 'missing'        could");
  // The wrong password brings up a box, and the next Enter closes it without the editor opening.
  text("wrong");
  keys({{key::Enter, 0}});
  editTool(shell, app.tools, "locked");
  EXPECT_EQ(boxes.back(), "Password is incorrect.");
  // The password was stored from "secret", so letter case does not matter when it is asked for.
  text("SECRET");
  keys({{'q', 0}});
  editTool(shell, app.tools, "locked");
  EXPECT_EQ(menus.back(), core::kToolEditorMenu) << "opened with the right password";
  // Counts over all three calls: the single key read under the editor's menu is the last "q". The
  // password prompts and message boxes were read under another menu.
  EXPECT_EQ(std::count(menus.begin(), menus.end(), core::kToolEditorMenu), 1);
}

TEST_F(ToolEditorTest, PasswordsNeverShowAndAnInlineEditOfAPLineIsMasked) {
  const std::string digest = passwordDigestText("secret");
  // One P line holds plain text and the other a digest; both must open and both must be masked.
  toolsFile(header("LOCKED", 0) + line('\x20', 'P', "Hello") + line('\x20', 'P', digest) + line('\x20', '#', "ver"));
  std::vector<std::string> screens;  // every row at every key
  input::setKeyHook([&] {
    std::string all;
    for (int r = 0; r < 25; ++r) all += console.rowText(r) + "\n";
    screens.push_back(all);
  });
  text("hello");  // each P line's password opens the tool
  text("secret");
  // "c" puts the P line into the copy buffer before "e" changes it, so the buffer's mask can be
  // checked as well.
  keys({{'c', 0}, {'e', 0}});
  text("NewWord");
  keys({{key::Down, 0}, {'q', 0}});
  editTool(shell, app.tools, "LOCKED");
  auto shown = [&](std::string_view t) {
    return std::any_of(screens.begin(), screens.end(), [&](const std::string& s) { return s.find(t) != s.npos; });
  };
  EXPECT_TRUE(shown("P    ********")) << "the lines show a mask";
  EXPECT_TRUE(shown("Buffer: <********")) << "so does the copy buffer";
  EXPECT_TRUE(shown("Enter the new password"));
  EXPECT_FALSE(shown("Hello"));
  // A fragment is searched for, so a password showing while only half typed would be found too.
  EXPECT_FALSE(shown("NewW"));
  EXPECT_FALSE(shown(digest.substr(1, 8)));
}

TEST_F(ToolEditorTest, AnInlineEditOfAPLineStoresItsDigestAndEscKeepsTheOld) {
  toolsFile(header("LOCKED", 0) + line('\x20', 'P', "Hello") + line('\x20', '#', "ver"));
  // A saved tool is the last record of the file.
  auto saved = [&] {
    // rfind gives the newest version, since older ones stay in the file ahead of it with a blanked
    // mark.
    const std::string file = toolsFileNow();
    return file.substr(file.rfind(header("LOCKED", 0)));
  };
  // The three openings build on each other: each starts from the file the one before it saved, so
  // the password to type changes with it.
  text("hello");
  keys({{'e', 0}});
  text("NewWord");
  keys({{'s', 0}});
  editTool(shell, app.tools, "LOCKED");
  EXPECT_EQ(saved(), header("LOCKED", 0) + line('\x20', 'P', passwordDigestText("NewWord")) + line('\x20', '#', "ver"));

  // Opening with the new password shows that the stored digest works. Esc then drops the typed "x"
  // and ends only the inline edit, so "s" still saves.
  text("newword");
  keys({{'e', 0}, {'x', 0}, {key::Esc, 0}, {'s', 0}});
  editTool(shell, app.tools, "LOCKED");
  EXPECT_EQ(saved(), header("LOCKED", 0) + line('\x20', 'P', passwordDigestText("NewWord")) + line('\x20', '#', "ver"))
      << "Esc keeps the old password";

  text("newword");
  // Changing the type from P to # empties the text, so neither password nor digest is left as a
  // command.
  keys({{'t', 0}, {'#', 0}, {'s', 0}});
  editTool(shell, app.tools, "LOCKED");
  EXPECT_EQ(saved(), header("LOCKED", 0) + line('\x20', '#', "") + line('\x20', '#', "ver"))
      << "a password does not become a command text";
}

TEST_F(ToolEditorTest, SaveToAnotherFileLeavesTheToolsFileAndItsCounter) {
  toolsFile(header("MINE", 0) + line('\x20', '#', "ver"));
  home.write("OTHER.DAT", kVersion + header("MINE", 0));
  // A value other than zero, so that both an increment and a reset would be noticed.
  shell.settings.setDeletedTools(9);
  keys({{'2', 0}});
  text("NOPE.DAT");
  // Enter closes the box about the missing file, and "2" asks for a file name again.
  keys({{key::Enter, 0}, {'2', 0}});
  text("other.dat");
  keys({{key::Enter, 0}, {key::Enter, 0}, {'q', 0}});
  editTool(shell, app.tools, "MINE");
  EXPECT_TRUE(seen("No such tool file found!"));
  EXPECT_FALSE(home.exists("NOPE.DAT"));
  EXPECT_EQ(home.read("OTHER.DAT"), kVersion + "  \xFE" "MINE          ," + '\0' + "\r\n" + header("MINE", 0) +
                                        line('\x20', '#', "ver"));
  EXPECT_EQ(toolsFileNow(), kVersion + header("MINE", 0) + line('\x20', '#', "ver"));
  EXPECT_EQ(shell.settings.deletedTools(), 9);
  // The lookup goes through the same dataFiles the editor used, so it fails if they still point at
  // OTHER.DAT.
  EXPECT_TRUE(findTool(shell, app.tools.dataFiles, "MINE")) << "KZ_TOOLS.DAT is open again";
}


TEST_F(ToolEditorTest, FormatInfoOpensTheManualAtTheLineFormatsAndLooksUpNamesInTheList) {
  toolsFile(header("SYS_HELP", 0x20) + line('\x20', 'M', "help %U/%W") + header("ZED", 0));
  std::vector<std::string> listed;
  input::setKeyHook([&] {
    boxes.push_back(text::trimRight(console.text(8, 24, 31)));
    listed.push_back(text::trimRight(console.text(6, 42, 14)));
  });
  keys({{'f', 0}, {key::Enter, 0}, {'l', 0}, {'e', 0}, {'x', 0}, {'q', 0}});
  newTool(shell, app.tools);
  // "f" runs the SYS_HELP tool, whose message line shows the values put in for %U and %W: 12.3 and
  // A.
  EXPECT_TRUE(seen("help 12.3/A"));
  // The keys are read in the order f, Enter, l, e, so entry 3 is the screen at "e", just after "l"
  // opened the list.
  EXPECT_EQ(listed[3], "SYS_HELP") << "the look-up list is open";
  EXPECT_EQ(console.input.pending(), 0u) << "e did nothing in the look-up list; x closed it, q the editor";
}

// The editor reached through the shell's own keys.
struct ToolEditorWaysInTest : ::testing::Test, app::testing::TestApp {
  std::vector<std::string> boxes;
  std::vector<uint8_t> menus;  // the current menu at every key

  // The files are written before startUp so that the shell comes up with them. The batch file has
  // 25 lines, five more than a tool can hold, and NOTES.TXT is there as a file the import must
  // refuse.
  ToolEditorWaysInTest() {
    home.write("KZ_PAGES.DAT", encodePageRecord("MAIN", {{'A', "PAGED"}}));
    home.write("KZ_TOOLS.DAT", kVersion + header("PAGED", 0) + line('\x20', '#', "ver") + header("SYS_VIEW", 0) +
                                   line('\x20', '#', "zephview %i"));
    std::string batch;
    for (int i = 1; i <= 25; ++i) batch += "echo line " + std::to_string(i) + "\r\n";
    home.write("SETUP.BAT", batch);
    home.write("NOTES.TXT", "text\r\n");
    app::startUp(app, std::nullopt);
    input::setKeyHook([this] {
      boxes.push_back(text::trimRight(console.text(8, 24, 31)));
      menus.push_back(shell.settings.currentMenu());
    });
  }
  // Hands keys straight to the shell's key handler. Whatever the editor or a box reads while a key
  // is being handled must already be queued, so keys() and text() come before press().
  void press(std::string_view ks) {
    for (char k : ks) app::handleKey(app, {uint16_t(k), 0});
  }
  // EXPECT is used since ASSERT cannot return from a function with a result; for a missing tool
  // the test fails but goes on with the lines it got.
  std::vector<ToolLine> linesOf(std::string_view name) {
    ToolHeader h;
    std::vector<ToolLine> lines;
    EXPECT_TRUE(loadTool(shell, app.tools.dataFiles, name, h, lines)) << name;
    return lines;
  }
};

TEST_F(ToolEditorWaysInTest, ToolCommandsAndTheMainMenuOpenTheEditorAndComeBackToTheirMenu) {
  struct Case {
    std::string_view press;   // from the main menu
    std::string_view editor;  // keys in the editor
    std::string name;         // saved under this name (through save-as), or "" for S
    uint8_t menuAfter;
  };
  const Case cases[] = {
      {"ly", "z", "", core::kToolMenu},             // Tool Commands Y: the tool under the page bar
      {"y", "z", "", core::kMainMenu},              // main menu y
      {"ln", "a", "FRESH", core::kToolMenu},        // Tool Commands N: a new tool
  };
  for (const Case& c : cases) {
    // Every case types its keys from the main menu, while the case before may have ended in the
    // Tool Commands menu.
    core::selectMenu(shell, core::kMainMenu);
    menus.clear();
    for (char k : c.editor) console.pushKey(uint16_t(k));
    console.pushKey('s');
    if (!c.name.empty()) text(c.name);
    press(c.press);
    ASSERT_FALSE(menus.empty()) << c.press;
    EXPECT_EQ(menus.front(), core::kToolEditorMenu) << c.press;
    EXPECT_EQ(shell.settings.currentMenu(), c.menuAfter) << c.press;
    EXPECT_EQ(console.input.pending(), 0u) << c.press;
  }
  std::vector<ToolLine> paged = linesOf("PAGED");
  ASSERT_EQ(paged.size(), 1u);
  // "z" switches the pause bit: the first case sets it and the second clears it.
  EXPECT_EQ(paged[0].condition, kConditionBase) << "paused twice: the flag is off again";
  EXPECT_EQ(linesOf("FRESH").size(), 1u);
  // The two saves of PAGED each replaced a record; FRESH was new and adds nothing.
  EXPECT_EQ(shell.settings.deletedTools(), 2);
}

TEST_F(ToolEditorWaysInTest, ImportTakesTheCurrentBatchFileIntoANewTool) {
  core::showFileByName(shell, "NOTES.TXT");
  core::takeCurrentFileName(shell);
  keys({{key::Enter, 0}});
  press("li");
  EXPECT_EQ(boxes.back(), "File being imported must be a");

  core::showFileByName(shell, "SETUP.BAT");
  core::takeCurrentFileName(shell);
  core::selectMenu(shell, core::kMainMenu);
  boxes.clear();
  keys({{key::Esc, 0}});
  press("li");
  // A single entry means a single key was read, so no further box and no editor came up.
  EXPECT_EQ(boxes, (std::vector<std::string>{"About to import currently"})) << "Esc: nothing imported";

  boxes.clear();
  // One Enter for each of the three boxes, then "s" saves and the name prompt takes SETUP.
  keys({{key::Enter, 0}, {key::Enter, 0}, {key::Enter, 0}, {'s', 0}});
  text("SETUP");
  press("li");
  ASSERT_GE(boxes.size(), 3u);
  // Only the first three entries are compared, because the keys read by the editor and the name
  // prompt add more.
  EXPECT_EQ(std::vector<std::string>(boxes.begin(), boxes.begin() + 3),
            (std::vector<std::string>{"About to import currently", "More than 20 lines found in",
                                      "Import done! Some editing may"}));
  std::vector<ToolLine> lines = linesOf("SETUP");
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.front().text, "echo line 1");
  EXPECT_EQ(lines.back().text, "echo line 20");
  EXPECT_EQ(lines.back().type, '#');

  // With a tagged file the command refuses.
  core::selectMenu(shell, core::kMainMenu);
  // Space tags the file under the bar.
  press(" ");
  ASSERT_EQ(shell.fileManager().taggedCount(), 1);
  boxes.clear();
  keys({{key::Enter, 0}});
  press("li");
  EXPECT_EQ(boxes, (std::vector<std::string>{"This command is not compatible"}));
}

TEST_F(ToolEditorWaysInTest, StarThenACommandKeyEditsItsSystemTool) {
  // "*" waits for a command key and edits the system tool behind it, so "v" opens SYS_VIEW; "y"
  // and "s" then go to the editor.
  keys({{'v', 0}, {'y', 0}, {'s', 0}});
  press("*");
  EXPECT_FALSE(shell.menu.editMode);
  ASSERT_TRUE(findTool(shell, app.tools.dataFiles, "SYS_VIEW"));
  EXPECT_EQ(findTool(shell, app.tools.dataFiles, "SYS_VIEW")->flags, kSafeTool);
  EXPECT_EQ(linesOf("SYS_VIEW").size(), 1u);
}

TEST_F(ToolEditorWaysInTest, ToolListEditAndNewOpenTheEditor) {
  std::vector<std::string> bars;
  input::setKeyHook([&] {
    // Reads the row the list's bar stands on. The window is looked up at each key, so a moved
    // cursor is followed.
    const core::WindowRecord& w = shell.window(core::kToolListWindow);
    bars.push_back(text::trimRight(console.text(w.cursorRow, w.left, w.width)));
  });
  keys({{'e', 0}, {'g', 0}, {'s', 0},            // PAGED: all tagged files
        {'n', 0}, {'a', 0}, {'s', 0}});
  text("ADDED");
  keys({{key::Esc, 0}});
  press("ll");
  EXPECT_EQ(findTool(shell, app.tools.dataFiles, "PAGED")->flags, kRunForAllTagged);
  EXPECT_TRUE(findTool(shell, app.tools.dataFiles, "ADDED"));
  // The new record is last in the file, yet ADDED comes first in the list, ahead of PAGED and
  // SYS_VIEW: the names are sorted.
  EXPECT_EQ(bars.back(), "ADDED") << "the list was read again after the new name: its first entry";
}

// Works without the fixture because the console must have 50 rows and the settings must be saved
// before the app under test starts.
TEST(ToolEditorRows, FiftyRowsRunTheEditorAtTwentyFiveAndComeBack) {
  core::testing::TestHome home;
  pc::HeadlessConsole console(50);
  home.install();
  home.write("KZ_TOOLS.DAT", kVersion + header("WIDE", 0));
  {
    // This app only writes the settings file, 25 extra rows on top of the normal 25, and is gone
    // before the second one reads it.
    app::App first;
    app::startUp(first, std::nullopt);
    first.shell.settings.setRowCountText("50");
    first.shell.settings.setExtraRows(25);
    core::saveSettings(first.shell);
  }
  app::App app;
  app::startUp(app, std::nullopt);
  ASSERT_EQ(app.shell.layout.screenRows(), 50);
  // Taken before the editor opens, to compare with the same row after it closes.
  const std::string bottomRow = console.rowText(49);
  std::vector<int> rows;
  std::vector<std::string> boxes;
  input::setKeyHook([&] {
    rows.push_back(screen::video().rows());
    boxes.push_back(text::trimRight(console.text(8, 24, 31)));
  });
  console.pushKey('a');
  console.pushKey('a');
  console.pushKey('v');
  console.pushKey(key::Enter);  // the name as it is
  console.pushKey(key::Esc);    // not overwritten
  console.pushKey('q');
  editTool(app.shell, app.tools, "WIDE");
  // The hook refers to local variables of this test, so it is removed before they go out of scope.
  input::setKeyHook(nullptr);
  ASSERT_FALSE(rows.empty());
  // The editor switched the screen to 25 rows before it read its first key.
  EXPECT_EQ(rows.front(), 25);
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Tool already exists. It will"), boxes.end())
      << "the box stands at its 25-row place";
  EXPECT_EQ(console.input.pending(), 0u);
  EXPECT_EQ(app.shell.layout.screenRows(), 50);
  EXPECT_TRUE(app.shell.layout.popupsShifted);
  EXPECT_EQ(console.rowText(49), bottomRow) << "the main screen is back";
}

}  // namespace
}  // namespace tools
