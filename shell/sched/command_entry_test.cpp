// Tests for the DOS command line: the batch it writes, walking the stack, saving it, the pop-up.
#include "shell/sched/command_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/core/main_screen.h"
#include "shell/core/test_home.h"
#include "shell/sched/command_stack.h"

namespace sched {
namespace {

namespace key = input::key;

// A stack file holding the commands, with 'x' behind each NUL so kept bytes show.
std::string stackFile(const std::vector<std::string>& commands) {
  // The string has one byte more than the file while the slots are filled; the resize at the end
  // cuts it to the file's size.
  std::string bytes(kStackFileSize + 1, 'x');
  bytes[0] = char(commands.size());
  for (size_t k = 0; k < commands.size(); ++k) {
    // Byte 0 is the count, so with slots of 80 bytes the first starts at 1 and the second at 81. A
    // command of 80 bytes fills its slot, and its NUL falls on the first byte of the next one.
    bytes.replace(1 + k * kStackSlotSize, commands[k].size(), commands[k]);
    bytes[1 + k * kStackSlotSize + commands[k].size()] = '\0';
  }
  bytes.resize(kStackFileSize);
  return bytes;
}

struct CommandEntryTest : ::testing::Test {
  // Declared first and so destroyed last: the console and the app are gone before the home is.
  core::testing::TestHome home;
  std::unique_ptr<pc::HeadlessConsole> console;
  app::App app;
  // The screen as it was each time a key arrived.
  std::vector<std::vector<screen::Cell>> screens;

  // Everything start-up may read has to be in the home before startUp is called, so the files come
  // first. The default stack is a single zero byte, a count of none with no slots behind it.
  void start(const std::string& stack = std::string(1, '\0'), std::string_view rows = "25") {
    home.install();
    std::string init = home.read("KZ_INIT1.DAT");
    init.replace(0x445, 2, rows);
    home.write("KZ_INIT1.DAT", init);
    home.write("README.TXT", "hello\r\n");
    home.write("KZ_STACK.DAT", stack);
    console = std::make_unique<pc::HeadlessConsole>(rows == "25" ? 25 : 50);
    app::startUp(app, std::nullopt);
    // Set after start-up, so that screens holds only what was shown when a test's own keys
    // arrived.
    input::setKeyHook([this] { screens.push_back(screen::video().cells()); });
  }
  // The hook captures this fixture and must not outlive it.
  ~CommandEntryTest() override { input::setKeyHook(nullptr); }

  // The next case: a fresh stack file, no batch, nothing pending.
  void reset(const std::string& stack) {
    home.write("KZ_STACK.DAT", stack);
    // Both are removed so that a batch found afterwards can only come from the case that just ran.
    for (std::string_view name : {"KZ_RUNX.BAT", "KZ_RUNX.BAK"})
      if (home.exists(name)) std::filesystem::remove(home.find(name));
    app.shell.run.pendingAction = core::ActNone;
    screens.clear();
  }

  // Keys are queued before the pop-up opens, because runTypedCommand returns only when it is
  // finished. Up, Down and Shift+Enter keep its loop going, so a sequence has to end with a plain
  // Enter or Esc.
  void keys(std::initializer_list<input::KeyEvent> list) {
    for (const input::KeyEvent& k : list) console->pushKey(k);
  }
  std::string stackTexts() {
    std::string file = home.read("KZ_STACK.DAT");
    // The saved file is read back rather than the pop-up's own stack, so the tests see what the
    // next opening would get. Slots count from 1, and the bar after each text makes an empty slot
    // visible.
    CommandStack s = parseStack(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
    std::string out;
    for (size_t k = 1; k <= s.count; ++k) out += s.text(k) + "|";
    return out;
  }
  // The pop-up on a screen of 25 rows, or 50 (every row 6 lower).
  void checkPopup(std::string_view rows) {
    // One command is shorter than the field of 48 columns and one is longer, to show both the
    // padding and the cut.
    start(stackFile({"DIR", std::string(60, 'W')}), rows);
    const int shift = rows == "25" ? 0 : 6;
    const std::vector<screen::Cell> before = screen::video().cells();
    keys({{key::Esc, 0}});
    runTypedCommand(app.shell, app.tools);
    // Esc is the only key, so the single picture is the finished pop-up just before it closes.
    ASSERT_EQ(screens.size(), 1u);

    // The saved cells are put into a screen of their own, since the real one has already been
    // restored.
    screen::Screen shown(console->video().rows());
    for (int r = 0; r < shown.rows(); ++r)
      for (int c = 0; c < screen::kColumns; ++c) shown.putCell(r, c, screens[0][size_t(r * screen::kColumns + c)]);
    const uint8_t popup = app.shell.colour(settings::ColourItem::Popups);
    EXPECT_EQ(shown.readText(6 + shift, 13, 56), "   Enter command (you may include VORTALIX variables):  ");
    // Row 8 is the entry line and slot 1 is on row 9. The brackets stand in columns 15 and 66 with
    // 50 columns between them: the field of 48 and a blank on either side.
    EXPECT_EQ(shown.readText(8 + shift, 15, 52), "[" + std::string(50, ' ') + "]");
    EXPECT_EQ(shown.readText(9 + shift, 15, 52), "[ DIR" + std::string(46, ' ') + "]");
    EXPECT_EQ(shown.readText(10 + shift, 15, 52), "[ " + std::string(48, 'W') + " ]") << "48 columns shown";
    EXPECT_EQ(shown.readText(18 + shift, 15, 52), "[" + std::string(50, ' ') + "]");
    EXPECT_EQ(shown.readText(19 + shift, 24, 34), "Use \x18\x19 keys to traverse the stack.");
    // The loop starts on the entry line, so only that row has the input colour; the slots keep the
    // pop-up's.
    EXPECT_EQ(shown.attrAt(8 + shift, 17), app.shell.colour(settings::ColourItem::InputFields));
    EXPECT_EQ(shown.attrAt(9 + shift, 17), popup);
    EXPECT_EQ(shown.attrAt(5 + shift, 12), popup);
    EXPECT_NE(shown.charAt(5 + shift, 12), ' ') << "framed";
    EXPECT_EQ(screen::video().cells(), before);
  }
  std::string batchLine() {
    std::string batch = home.read("KZ_RUNX.BAT");
    // The command is the second line, after the ECHO line. A batch with fewer than two line ends
    // is returned whole, so that a failed comparison shows what was written.
    size_t first = batch.find("\r\n");
    size_t second = batch.find("\r\n", first + 2);
    return first == std::string::npos || second == std::string::npos ? batch : batch.substr(first + 2, second - first - 2);
  }
};

TEST_F(CommandEntryTest, TabRunsATypedCommandExpandedWithItsPause) {
  start();
  core::showFileByName(app.shell, "README.TXT");
  app.shell.settings.setVariable1("keep.me");
  console->pushText("type %I & echo %1ue %%");
  keys({{key::Enter, 0}});
  // Tab is handed over directly while the text and Enter wait in the queue for the pop-up it
  // opens.
  app::handleKey(app, {key::Tab, 0});

  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\ntype README.TXT & echo ME %\r\nPAUSE\r\n");
  EXPECT_EQ(app.shell.run.pendingAction, core::ActRestart);
  EXPECT_EQ(stackTexts(), "type %I & echo %1ue %%|") << "the stack keeps the text as typed";
  std::string saved = home.read("KZ_INIT1.DAT");
  const auto& image = app.shell.settings.image();
  // Only the length of the image is compared, so the file may be longer; a shorter one stops the
  // test here, before the comparison could read past its end.
  ASSERT_GE(saved.size(), image.size());
  EXPECT_TRUE(std::equal(image.begin(), image.end(), reinterpret_cast<const uint8_t*>(saved.data())))
      << "the settings are saved for the restart";
}

TEST_F(CommandEntryTest, DebugModeStartsTheBatchWithEchoOnAndOnePause) {
  start();
  app.shell.settings.setDebug(true);
  console->pushText("DIR");
  keys({{key::Enter, 0}});
  runTypedCommand(app.shell, app.tools);
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO on \r\nDIR\r\nPAUSE\r\n");
}

TEST_F(CommandEntryTest, UpAndDownWalkTheStackAndTheRunCommandMovesUp) {
  struct Case {
    const char* what;
    std::vector<std::string> stack;
    std::vector<input::KeyEvent> keys;
    std::string ran;
    std::string after;
  };
  const input::KeyEvent up{key::Up, 0}, down{key::Down, 0}, enter{key::Enter, 0};
  const std::vector<std::string> abc{"A", "B", "C"};
  // Running slot 2 or lower swaps it with the one above, it does not go to the top: five Downs on
  // A, B, C stop at slot 3, and C ends up second. Shift+Enter only moves, so two of them and a
  // plain Enter run slot 2. With an empty stack Down has nowhere to go, and x is typed on the
  // entry line.
  const Case cases[] = {
      {"slot 1 keeps the order", abc, {down, enter}, "A", "A|B|C|"},
      {"slot 2 moves up", abc, {down, down, enter}, "B", "B|A|C|"},
      {"down stops at the last slot", abc, {down, down, down, down, down, enter}, "C", "A|C|B|"},
      {"up on the entry line stays", abc, {up, down, down, up, enter}, "A", "A|B|C|"},
      {"shift+enter moves down", abc, {{key::Enter, input::kLeftShift}, {key::Enter, input::kRightShift}, enter},
       "B", "B|A|C|"},
      {"an empty stack keeps the entry line", {}, {down, up, down, {'x', 0}, enter}, "x", "x|"},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset(stackFile(c.stack));
    for (const input::KeyEvent& k : c.keys) console->pushKey(k);
    runTypedCommand(app.shell, app.tools);
    EXPECT_EQ(batchLine(), c.ran);
    EXPECT_EQ(stackTexts(), c.after);
    EXPECT_EQ(app.shell.run.pendingAction, core::ActRestart);
  }
}

// A command from the entry line is pushed on top, so with ten slots in use 10 drops out and the
// file keeps its size.
TEST_F(CommandEntryTest, TheEleventhCommandPushesOutTheOldest) {
  start(stackFile({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  console->pushText("NEW");
  keys({{key::Enter, 0}});
  runTypedCommand(app.shell, app.tools);
  EXPECT_EQ(stackTexts(), "NEW|1|2|3|4|5|6|7|8|9|");
  EXPECT_EQ(home.read("KZ_STACK.DAT").size(), kStackFileSize);
}

TEST_F(CommandEntryTest, SlotOneRewritesTheFileByteForByte) {
  // Slot 3 fills its 80 bytes with no NUL; the bytes past the count are kept too.
  std::string file = stackFile({"DIR /W", "COPY A B", std::string(80, 'Z')});
  // Byte 700 lies in slot 9 (bytes 641 to 720), far past the count of 3; it shows that unused
  // slots are written back as they were read.
  file[700] = char(0xB3);
  start(file);
  // Walking through the slots without changing them changes no byte.
  keys({{key::Down, 0}, {key::Down, 0}, {key::Down, 0}, {key::Up, 0}, {key::Up, 0}, {key::Enter, 0}});
  // The walk ends on slot 1, which is neither pushed nor promoted, so the stack is written back in
  // the order it was read.
  runTypedCommand(app.shell, app.tools);
  EXPECT_EQ(batchLine(), "DIR /W");
  EXPECT_EQ(home.read("KZ_STACK.DAT"), file);
}

TEST_F(CommandEntryTest, InPlaceEditsAreSavedOnlyWithARun) {
  const std::vector<std::string> stack{"ONE", "TWO", "THREE", "FOUR"};
  const input::KeyEvent down{key::Down, 0}, up{key::Up, 0};
  start(stackFile(stack));
  // Slot 4 loses its last letter, the entry line is reached again, Esc.
  keys({down, down, down, down, {key::Backspace, 0}, {key::End, 0}, {key::Backspace, 0}, up, up, up, up,
        {key::Esc, 0}});
  // The edit changed only the stack held by this pop-up, and Esc leaves before anything is
  // written.
  runTypedCommand(app.shell, app.tools);
  EXPECT_EQ(home.read("KZ_STACK.DAT"), stackFile(stack));
  EXPECT_FALSE(home.exists("KZ_RUNX.BAT"));
  EXPECT_EQ(app.shell.run.pendingAction, core::ActNone);

  // The new pop-up reads the file again, so slot 4 is FOUR once more and loses its R here. Four
  // Ups lead back to the entry line; running VER from there writes the whole stack, the edited
  // slot included.
  keys({down, down, down, down, {key::End, 0}, {key::Backspace, 0}, up, up, up, up});
  console->pushText("VER");
  keys({{key::Enter, 0}});
  runTypedCommand(app.shell, app.tools);
  EXPECT_EQ(stackTexts(), "VER|ONE|TWO|THREE|FOU|");
  EXPECT_EQ(batchLine(), "VER");
}

TEST_F(CommandEntryTest, EscAndBlankCommandsWriteNothing) {
  struct Case {
    const char* what;
    std::string typed;
    input::KeyEvent end;
  };
  // Blanks are trimmed from the end, so a line of blanks counts as empty, and Enter then closes
  // the pop-up without a run. Esc drops even a real command.
  const Case cases[] = {
      {"blanks only", "    ", {key::Enter, 0}},
      {"nothing typed", "", {key::Enter, 0}},
      {"Esc", "DIR", {key::Esc, 0}},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset(stackFile({"KEEP"}));
    console->pushText(c.typed);
    console->pushKey(c.end);
    runTypedCommand(app.shell, app.tools);
    EXPECT_EQ(home.read("KZ_STACK.DAT"), stackFile({"KEEP"}));
    EXPECT_FALSE(home.exists("KZ_RUNX.BAT"));
    EXPECT_EQ(app.shell.run.pendingAction, core::ActNone);
  }
}

TEST_F(CommandEntryTest, PopupIsDrawnAndTheScreenRestored) { checkPopup("25"); }

TEST_F(CommandEntryTest, PopupMovesDownOnTallerScreens) { checkPopup("50"); }

TEST_F(CommandEntryTest, ACommandOf79CharactersFitsWholeAndScrolls) {
  start();
  // 5 and 74 characters make 79, the most the line takes; the b after them must leave no trace in
  // the batch or the stack.
  std::string command = "ECHO " + std::string(74, 'a');
  console->pushText(command);
  console->pushText("b");  // one past the limit: refused
  keys({{key::Enter, 0}});
  runTypedCommand(app.shell, app.tools);
  EXPECT_EQ(batchLine(), command);
  EXPECT_EQ(stackTexts(), command + "|");
  ASSERT_FALSE(screens.empty());
  // The last picture was taken as Enter arrived, with the cursor still at the end of the text.
  // Column 17 + 47 is the last of the field, and as only 48 of the 79 characters fit, the E of
  // ECHO has scrolled out.
  const std::vector<screen::Cell>& last = screens.back();
  EXPECT_EQ(last[size_t(8 * screen::kColumns + 17 + 47)].ch, 'a') << "the field shows the text's end";
  EXPECT_NE(last[size_t(8 * screen::kColumns + 17)].ch, 'E');
}

TEST_F(CommandEntryTest, DamagedStackFilesStillWork) {
  struct Case {
    const char* what;
    std::string file;
    std::string after;
  };
  std::string tooMany = stackFile({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  // A count of 255 is taken as ten, so the push drops the tenth command as it would from a full
  // stack.
  tooMany[0] = char(0xFF);
  // In the short file the count says 5, but the cut at 60 bytes comes before slot 2 starts at byte
  // 81, so only OLD is left. In each case the run writes a file of the full size again.
  const Case cases[] = {
      {"empty file", "", "NEW|"},
      {"count above ten", tooMany, "NEW|1|2|3|4|5|6|7|8|9|"},
      {"shorter than its count", stackFile({"OLD", "GONE"}).substr(0, 60).replace(0, 1, 1, char(5)), "NEW|OLD|"},
      {"longer than 800 bytes", stackFile({"OLD"}) + std::string(300, 'j'), "NEW|OLD|"},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset(c.file);
    console->pushText("NEW");
    keys({{key::Enter, 0}});
    runTypedCommand(app.shell, app.tools);
    EXPECT_EQ(stackTexts(), c.after);
    EXPECT_EQ(home.read("KZ_STACK.DAT").size(), kStackFileSize);
  }
}

// A second line in the batch would run as a command of its own, so the text from the line end on
// is left out and DEL is not written.
TEST_F(CommandEntryTest, ALineEndInASlotNeverReachesTheBatch) {
  start(stackFile({"DIR\r\nDEL *.*"}));
  keys({{key::Down, 0}, {key::Enter, 0}});
  runTypedCommand(app.shell, app.tools);
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\nDIR\r\nPAUSE\r\n");
}

TEST_F(CommandEntryTest, AMissingStackFileIsTheFatalSystemFileError) {
  start();
  // Removed after start(), which writes one itself.
  std::filesystem::remove(home.find("KZ_STACK.DAT"));
  std::vector<std::string> boxes;
  // Replaces the fixture's hook for this test. Two rows are joined because the file name may stand
  // on either row of the box.
  input::setKeyHook([&] { boxes.push_back(screen::video().readText(8, 24, 31) + screen::video().readText(9, 24, 31)); });
  // This Enter answers the error box: the file is opened before the pop-up is drawn, so no entry
  // line ever asks for a key. That is why just one box is recorded.
  keys({{key::Enter, 0}});
  EXPECT_THROW(runTypedCommand(app.shell, app.tools), core::FatalExit);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("KZ_STACK.DAT"), std::string::npos) << boxes[0];
  EXPECT_FALSE(home.exists("KZ_RUNX.BAT"));
  EXPECT_FALSE(home.exists("KZ_STACK.DAT"));
}


TEST_F(CommandEntryTest, ABatchThatCannotBeWrittenIsFatalNotARestart) {
  start();
  // Folders in the way of the batch and its backup: neither can be made a file.
  std::filesystem::create_directory(home.host("kz_runx.bat"));
  std::filesystem::create_directory(home.host("kz_runx.bak"));
  std::vector<std::string> boxes;
  input::setKeyHook([&] { boxes.push_back(screen::video().readText(8, 24, 31) + screen::video().readText(9, 24, 31)); });
  console->pushText("DIR");
  // The first Enter accepts the command and the second answers the error box. The hook also
  // recorded the typed letters, so the box is the last entry.
  keys({{key::Enter, 0}, {key::Enter, 0}});
  EXPECT_THROW(runTypedCommand(app.shell, app.tools), core::FatalExit);
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find("KZ_RUNX.BAT"), std::string::npos) << boxes.back();
  // runCommand sets the restart as its last step, after the batch is closed and the settings are
  // saved, so an error on the way leaves it unset.
  EXPECT_NE(app.shell.run.pendingAction, core::ActRestart);
}


TEST_F(CommandEntryTest, NoMemoryForThePopupIsTheFatalMemoryError) {
  ::setenv("DOS_MEMORY_KB", "640", 1);
  // The reset comes after the memory size is set and before start(), so that start-up already runs
  // with the 640 KB.
  dos::resetForTests();
  dos::setProgramPath(home.host("kz_main"));
  start();
  // Take all the memory that is left.
  std::vector<dos::Block> taken;
  // Free memory may lie in several pieces, so the largest is taken again and again until none is
  // left or a request fails.
  for (dos::Block b; dos::largestFreeParagraphs() > 0 && dos::allocate(dos::largestFreeParagraphs(), b) == dos::Error::None;)
    taken.push_back(b);
  ASSERT_FALSE(taken.empty());
  std::vector<std::string> boxes;
  input::setKeyHook([&] { boxes.push_back(screen::video().readText(8, 24, 31)); });
  keys({{key::Enter, 0}});
  // run() opens the stack file before it saves the screen under the pop-up, so the exception
  // passes through the destructor, which closes the file.
  EXPECT_THROW(runTypedCommand(app.shell, app.tools), core::FatalExit);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Insufficient memory for        ");
  // Given back so that the blocks do not stay taken after this test.
  for (dos::Block& b : taken) dos::release(b);
}

}  // namespace
}  // namespace sched
