// Tests for the to-do list: the file as read and written, the sort, the pop-up's keys.
#include "shell/sched/todo_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/timer.h"
#include "shell/core/main_screen.h"
#include "shell/core/test_shell.h"
#include "shell/sched/todo_file.h"

namespace sched {
namespace {

namespace key = input::key;

std::string lines(int count, char priority = '4') {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::string(1, priority) + "\titem " + std::to_string(i) + "\r\n";
  return out;
}

std::string repeat(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

TEST(TodoFile, WritesBackWhatItReadByteForByte) {
  // With priority and TAB this line has 122 bytes: 56 are shown and 66 go into the hidden rest.
  const std::string longText(120, 'L');
  // Up to 200 lines, a case has to end in CR LF and carry no end-of-file mark to come back
  // unchanged, because formatTodo() ends every item with CR LF. A lone LF must survive as it is
  // and not be turned into CR LF.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"sorted items", "1\tfirst\r\n2\t\r\n9\tlast one\r\n"},
      {"54 characters of text", "3\t" + std::string(54, 'x') + "\r\n"},
      {"a line past 56 bytes", "1\t" + longText + "\r\n2\tnext\r\n"},
      {"no TAB, bad priority", "x\r\n#-hash\r\n\r\n"},
      {"LF-only line ends", "1\tone\n2\ttwo\n3\tthree\r\n"},
      {"more than 200 lines", lines(203)},
      {"more than 200 lines, end-of-file mark", lines(203) + "\x1A"},
      {"201 blank lines, two end-of-file marks", repeat("\r\n", 201) + "\x1A\x1A"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatTodo(parseTodo(c.bytes)), c.bytes) << c.what;
}

TEST(TodoFile, ShowsOnly56BytesAndAtMost200Items) {
  // The first line has 62 bytes, so six of the 60 letters are hidden, yet they are written back.
  // The second has no line end and gains one.
  TodoList list = parseTodo("1\t" + std::string(60, 'y') + "\r\n7\tshort");
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].text(), std::string(54, 'y'));
  EXPECT_EQ(list.items[1].text(), "short");
  EXPECT_EQ(formatTodo(list), "1\t" + std::string(60, 'y') + "\r\n7\tshort\r\n");
  // An edited text replaces the hidden rest as well.
  list.items[0].setText("new");
  EXPECT_EQ(formatTodo(list), "1\tnew\r\n7\tshort\r\n");

  list = parseTodo(lines(205) + "\x1A");
  EXPECT_EQ(list.items.size(), kTodoLimit);
  EXPECT_EQ(list.overflow, "4\titem 200\r\n4\titem 201\r\n4\titem 202\r\n4\titem 203\r\n4\titem 204\r\n\x1A");
  // Up to 200 items the end-of-file mark is only a mark.
  EXPECT_EQ(formatTodo(parseTodo(lines(3) + "\x1A")), lines(3));
}

// A line of two bytes or fewer has no text, so "9" with a TAB gives "9 " and "x?" gives "x ".
std::string order(const std::vector<TodoItem>& items) {
  std::string out;
  for (const TodoItem& item : items) out += std::string(1, char(item.priority())) + std::string(item.text()) + " ";
  return out;
}

// The exact order matters, not just rising priorities. For 2x 2y 1z the first place swaps 2x with
// 1z, giving 1z 2y 2x; a stable sort would give 1z 2x 2y and fail here. In the second case 5a
// swaps with 1b and then with 2c, and stops before 5d because the two are equal.
TEST(TodoFile, ExchangeSortOrder) {
  const struct {
    std::string file;
    int changed;  // index given priority 5 first (-1: none)
    std::string sorted;
  } cases[] = {
      {"3\tc\r\n1\ta\r\n2\tb\r\n", -1, "1a 2b 3c "},
      {"1\ta\r\n1\tb\r\n2\tc\r\n5\td\r\n6\te\r\n", 0, "1b 2c 5a 5d 6e "},
      // Equal priorities never swap with each other, but one between them can reorder them.
      {"2\tx\r\n2\ty\r\n1\tz\r\n", -1, "1z 2y 2x "},
      {"9\t\r\nx?\r\n1\tq\r\n", -1, "1q 9 x "},
  };
  for (const auto& c : cases) {
    TodoList list = parseTodo(c.file);
    if (c.changed >= 0) list.items[size_t(c.changed)].setPriority('5');
    sortTodo(list.items);
    EXPECT_EQ(order(list.items), c.sorted) << c.file;
  }
}

struct TodoScreenTest : ::testing::Test, core::testing::TestShell {
  std::vector<std::vector<screen::Cell>> screens;
  TodoScreenTest() {
    // The picture is taken before the key acts, so screens[0] is what the first key met and
    // screens[1] shows what the first key led to.
    input::setKeyHook([this] { screens.push_back(screen::video().cells()); });
  }
  // The hook holds a pointer to this fixture and must not outlive it.
  ~TodoScreenTest() override { input::setKeyHook(nullptr); }

  // The shell writes the file back under its host name in lower case: one file, whatever its case.
  void put(const std::string& file) {
    if (home.exists("KZ_TODO.DAT")) std::filesystem::remove(home.find("KZ_TODO.DAT"));
    home.write("KZ_TODO.DAT", file);
  }
  // The file after the screen ran with these keys.
  std::string run(const std::string& file, std::initializer_list<input::KeyEvent> keys) {
    put(file);
    for (const input::KeyEvent& k : keys) console.pushKey(k);
    todoListScreen(shell);
    // Catches a script that was too short for the path the screen took.
    EXPECT_FALSE(console.input.ranDry());
    return home.read("KZ_TODO.DAT");
  }
  std::string textAt(size_t screen, int row, int col, int len) const {
    std::string out;
    // Cells lie row after row, kColumns to a row; only characters are compared, not colours.
    for (int c = col; c < col + len; ++c) out += char(screens[screen][size_t(row * screen::kColumns + c)].ch);
    return out;
  }
};

TEST_F(TodoScreenTest, KeysChangeTheListAndTheFile) {
  // Out of order on purpose: the screen sorts it to one, two, three, so the cursor starts on
  // "one". Every case sets the changed flag, even the edit left with Esc, so each expected file is
  // in sorted order.
  const std::string three = "3\tthree\r\n1\tone\r\n2\ttwo\r\n";
  const struct {
    const char* what;
    std::vector<input::KeyEvent> keys;
    std::string file;
  } cases[] = {
      {"add sorts the new item in as 1", {{'a', 0}, {'N', 1}, {'w', 0}, {key::Enter, 0}, {'x', 0}},
       "1\tone\r\n1\tNw\r\n2\ttwo\r\n3\tthree\r\n"},
      {"edit keeps the place", {{key::Down, 0}, {'E', 1}, {key::CtrlEnd, 0}, {'z', 0}, {key::Enter, 0}, {'x', 0}},
       "1\tone\r\n2\tz\r\n3\tthree\r\n"},
      {"edit left with Esc", {{'e', 0}, {'q', 0}, {key::Esc, 0}, {key::Esc, 0}}, "1\tone\r\n2\ttwo\r\n3\tthree\r\n"},
      {"priority re-sorts", {{'9', 0}, {'0', 0}, {key::Esc, 0}}, "2\ttwo\r\n3\tthree\r\n9\tone\r\n"},
      {"delete", {{key::Down, 0}, {'d', 0}, {'X', 1}}, "1\tone\r\n3\tthree\r\n"},
      // The cursor goes back to the first item, which then gets the 8.
      {"delete the last item", {{key::End, 0}, {'d', 0}, {'8', 0}, {'x', 0}}, "2\ttwo\r\n8\tone\r\n"},
  };
  for (const auto& c : cases) {
    // The keys are pushed here because run() takes an initializer list, which a vector cannot be
    // turned into. The console is shared by all cases, so keys left over from one would reach the
    // next.
    put(three);
    for (const input::KeyEvent& k : c.keys) console.pushKey(k);
    todoListScreen(shell);
    EXPECT_EQ(home.read("KZ_TODO.DAT"), c.file) << c.what;
  }
  EXPECT_FALSE(console.input.ranDry());
}

TEST_F(TodoScreenTest, ShowsTheSortedItemsAndRestoresTheMainScreen) {
  // Chosen beforehand so that the check at the end can tell whether the pop-up gave the current
  // window back.
  shell.settings.setCurrentWindow(core::kFilesWindow);
  // Row 10, column 20 lies inside the box, so this text is covered and has to be restored with its
  // colour.
  screen::video().write(10, 20, "under the pop-up", 0x17);
  const std::vector<screen::Cell> before = screen::video().cells();
  // Unchanged: not rewritten, so the missing last CR LF stays missing.
  EXPECT_EQ(run("3\tthree\r\n1\tone\r\n2\ttwo", {{key::Esc, 0}}), "3\tthree\r\n1\tone\r\n2\ttwo");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(textAt(0, 4, 8, 8), "Priority");
  EXPECT_EQ(textAt(0, 4, 27, 35), "There are   3 'To Do List' Items...");
  EXPECT_EQ(textAt(0, 21, 9, 60), "Commands:  a=add   e=edit   d=delete   1-9=Priority   x=exit");
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(textAt(0, 6 + r, 10, 1), std::string(1, char('1' + r)));
    // The blanks after "one" and "two" are part of the check: texts are padded to the window's
    // width.
    EXPECT_EQ(textAt(0, 6 + r, 16, 5), std::string(r == 0 ? "one  " : r == 1 ? "two  " : "three"));
  }
  EXPECT_EQ(screen::video().cells(), before);
  EXPECT_EQ(shell.settings.currentWindow(), core::kFilesWindow);
  EXPECT_FALSE(shell.menu.singleWindowMode);
}

TEST_F(TodoScreenTest, EmptyFileAndAddLeftWithEsc) {
  // With no items, e, d and 5 do nothing; only Esc has an effect.
  EXPECT_EQ(run("", {{'e', 0}, {'d', 0}, {'5', 0}, {key::Esc, 0}}), "");
  EXPECT_EQ(textAt(0, 4, 27, 15), "There are   0 '");
  // The add set the changed flag: the file is written again, now with its CR LF.
  EXPECT_EQ(run("2\tkept", {{'a', 0}, {'t', 0}, {key::Esc, 0}, {key::Esc, 0}}), "2\tkept\r\n");
}

TEST_F(TodoScreenTest, The201stItemIsRefused) {
  // Without its last CR LF the file shows whether it was written: a rewrite would add the two
  // bytes, so equality proves that the refused add left it alone.
  const std::string full = lines(200).substr(0, lines(200).size() - 2);
  EXPECT_EQ(run(full, {{'a', 0}, {key::Enter, 0}, {'x', 0}}), full);
  // One picture per key: the list at 'a', the message at Enter, the list again at 'x'. The message
  // is therefore looked for in screens[1].
  ASSERT_EQ(screens.size(), 3u);
  bool shown = false;
  for (int r = 0; r < 25; ++r) shown |= textAt(1, r, 0, 80).find("You have reached the maximum") != std::string::npos;
  EXPECT_TRUE(shown);
}

TEST_F(TodoScreenTest, ItemsBeyond200AreKept) {
  const std::string file = lines(203, '5');
  // Enter closes the notice about the extra items, then '1' goes to the first item, which stays
  // first among the fives. Only the first byte of the file changes, and the three lines past the
  // limit follow as they were.
  EXPECT_EQ(run(file, {{key::Enter, 0}, {'1', 0}, {'x', 0}}), "1" + file.substr(1));
  ASSERT_FALSE(screens.empty());
  bool shown = false;
  for (int r = 0; r < 25; ++r) shown |= textAt(0, r, 0, 80).find("KZ_TODO.DAT holds more") != std::string::npos;
  EXPECT_TRUE(shown);
}

TEST_F(TodoScreenTest, NoJobFiresWhileOpen) {
  // A due job must neither interrupt the keys nor be used up: the priority still changes, and the
  // flag is still set afterwards.
  shell.run.jobDue = true;
  EXPECT_EQ(run("1\ta\r\n", {{'7', 0}, {'x', 0}}), "7\ta\r\n");
  EXPECT_TRUE(shell.run.jobDue);
}

TEST_F(TodoScreenTest, TallScreenMovesThePopUp) {
  // This console takes the place of the fixture's, so the keys go to it and the hook is set again
  // below.
  pc::HeadlessConsole tall(50);
  ASSERT_TRUE(screen::video().setRows(50));
  input::setKeyHook([this] { screens.push_back(screen::video().cells()); });
  // The 25 rows beyond the usual 25; the layout has to be adjusted before the screen opens, as the
  // pop-up takes its rows from it.
  shell.layout.extraRows = 25;
  core::adjustLayoutForRows(shell);
  put("4\tfour\r\n");
  tall.pushKey(key::Esc);
  todoListScreen(shell);
  EXPECT_FALSE(tall.input.ranDry());
  ASSERT_EQ(screens.size(), 1u);
  // The whole pop-up moves down six rows: 4 to 10, 6 to 12 and 21 to 27.
  EXPECT_EQ(textAt(0, 10, 8, 8), "Priority");
  EXPECT_EQ(textAt(0, 12, 10, 1), "4");
  EXPECT_EQ(textAt(0, 12, 16, 4), "four");
  EXPECT_EQ(textAt(0, 27, 9, 9), "Commands:");
}

TEST_F(TodoScreenTest, FailedWriteKeepsTheOldFile) {
  // A directory under the name of the new file makes writing it fail. As the new file comes first,
  // the old one is not yet touched.
  std::filesystem::create_directory(home.host("kz_todo.new"));
  home.write("KZ_TODO.DAT", "1\tkeep me\r\n");
  // The delete is needed to reach the write at all, since an unchanged list is not saved.
  console.pushKey('d');
  console.pushKey('x');
  console.pushKey(key::Enter);  // the system-file message
  EXPECT_THROW(todoListScreen(shell), core::FatalExit);
  EXPECT_EQ(home.read("KZ_TODO.DAT"), "1\tkeep me\r\n");
}

TEST_F(TodoScreenTest, MissingFileIsTheSystemFileError) {
  // No file was put in place, so reading fails before the list takes a key and this Enter answers
  // the error message.
  console.pushKey(key::Enter);
  EXPECT_THROW(todoListScreen(shell), core::FatalExit);
  bool shown = false;
  // Any of the pictures may hold the message; it has to name the file.
  for (const auto& s : screens)
    for (int r = 0; r < 25; ++r) {
      std::string row;
      for (int c = 0; c < 80; ++c) row += char(s[size_t(r * 80 + c)].ch);
      shown |= row.find("KZ_TODO.DAT") != std::string::npos;
    }
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace sched
