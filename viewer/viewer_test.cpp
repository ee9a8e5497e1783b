// Screen tests of the viewer on the headless console: moves, TABs, line ends, search.
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/test_folder.h"
#include "platform/input/keyboard.h"
#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "platform/text/trim.h"
#include "viewer/dos_file.h"
#include "viewer/view_screen.h"

namespace viewer {
namespace {

namespace key = input::key;
// Feeds keys to a viewer on a headless console and compares the rows, colours and position that
// result. A fixture builds console, text source and viewer, and draws the first page before the
// test body runs. Keys go straight to the viewer's handler, except in the type-ahead test, which
// runs the whole key loop. Prompts and messages take their keys from the console's queue, so those
// are queued before the key that opens the prompt. Row 0 is the title, rows 1 to 23 the text and
// row 24 the command line.
constexpr int kRows = 23;
// The find colour has to differ from the text colour, because hitRows recognises a hit by its
// attribute alone.
const ViewerColours kColours{0x70, 0x20, 0x0A, 0x00, 0x07};

// "line 0", "line 1", ... with the given line end.
std::string numbered(int count, const std::string& eol = "\r\n") {
  // Numbers start at 0, so a line's number is also its index in the file and can be compared with
  // topLine directly. The last line gets a line end as well.
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + eol;
  return text;
}

struct ViewerFixture {
  explicit ViewerFixture(std::string text, ViewOptions options = {})
      : src(std::move(text)), view(src, titleLine("C:\\TEXT.TXT"), kColours, kRows, options) {
    view.start();
  }
  std::string row(int r) { return text::trimRight(console.video().readText(r, 0, screen::kColumns)); }
  uint8_t attr(int r) { return console.video().attrAt(r, 0); }
  void press(std::initializer_list<input::KeyCode> keys) {
    for (input::KeyCode k : keys) view.handleKey({k, 0});
  }
  // F, the text and Enter, typed into the prompt.
  void find(const std::string& text) {
    console.pushText(text);
    console.pushKey(key::Enter);
    view.handleKey({'F', input::kLeftShift});
  }
  // Rows 1 to N holding the hit colour.
  std::vector<int> hitRows() {
    std::vector<int> rows;
    for (int r = 1; r <= kRows; ++r)
      if (attr(r) == kColours.find) rows.push_back(r);
    return rows;
  }

  pc::HeadlessConsole console;
  MemorySource src;
  Viewer view;
};

TEST(Viewer, TitleCommandLineAndFirstPage) {
  ViewerFixture f(numbered(30));
  // The blank after \x10 also ends the hex escape; a C directly behind it would be read as another
  // hex digit.
  EXPECT_EQ(f.row(0), " ZEPHVIEW read-only \x10 C:\\TEXT.TXT");
  EXPECT_EQ(f.attr(0), kColours.status);
  EXPECT_EQ(f.console.video().readText(kRows + 1, 0, 80), std::string(kCommandLine));
  EXPECT_EQ(f.console.video().attrAt(kRows + 1, 79), kColours.status);
  EXPECT_EQ(f.row(1), "line 0");
  EXPECT_EQ(f.row(kRows), "line 22");
  EXPECT_EQ(f.attr(kRows), kColours.text);
  EXPECT_FALSE(f.console.video().cursorVisible());
  EXPECT_FALSE(f.console.video().blink());  // bright backgrounds
}

TEST(Viewer, AnEmptyFileShowsNothingAndNothingMoves) {
  ViewerFixture f("");
  // The snapshot holds characters and colours of the whole screen, so a change in the title or
  // command line would show up too.
  std::vector<screen::Cell> before = f.console.video().cells();
  f.press({key::Down, key::PgDn, key::End, key::Up, key::PgUp});
  EXPECT_EQ(f.console.video().cells(), before);
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(f.row(r), "") << r;
  EXPECT_EQ(f.view.topLine(), 0u);
}

// Key sequences on a file of `lines` lines, and where the view stands afterwards.
struct MoveCase {
  const char* name;
  int lines;
  std::vector<input::KeyCode> keys;
  uint64_t top;
  uint32_t hoff;
};

TEST(Viewer, Moves) {
  const std::vector<MoveCase> cases = {
      {"N lines: one page", kRows, {key::PgDn, key::End}, 0, 0},
      {"N + 1 lines: End shows the last line alone", kRows + 1, {key::End}, kRows, 0},
      {"Down stops with the last line on top", 30, std::vector<input::KeyCode>(40, key::Down), 29, 0},
      {"Up at the top does nothing", 30, {key::Up}, 0, 0},
      {"Down then Up", 30, {key::Down, key::Down, key::Up}, 1, 0},
      {"Page Down keeps the line index", 50, {key::Down, key::Down, key::Down, key::PgDn}, 26, 0},
      {"Page Down on the last page does nothing", 50,
       {key::Down, key::Down, key::Down, key::PgDn, key::PgDn, key::PgDn}, 49, 0},
      {"Page Down never goes past the last line", 30,
       {key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down,
        key::PgDn},
       29, 0},
      {"Page Up from a short last page goes back to the page it came from", 50,
       {key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down,
        key::PgDn, key::PgDn, key::PgUp},
       33, 0},
      {"after a move on the short last page, Page Up keeps the line index shown", 50,
       {key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down,
        key::PgDn, key::PgDn, key::Up, key::PgUp},
       25, 0},
      {"Page Up on page 0 goes to line index 0", 50, {key::Down, key::Down, key::PgUp}, 0, 0},
      {"Page Up keeps the line index", 80, {key::Down, key::PgDn, key::PgDn, key::PgUp}, 24, 0},
      {"Up from line index 0 goes to the previous page", 80, {key::PgDn, key::Up}, 22, 0},
      {"End keeps the horizontal offset", 80, {key::Right, key::End}, 69, 8},
      {"Home resets everything", 80, {key::PgDn, key::Down, key::Right, key::Home}, 0, 0},
      {"Left at 0 does nothing", 10, {key::Left}, 0, 0},
      {"Right twice, Left once", 10, {key::Right, key::Right, key::Left}, 0, 8},
      {"other keys are ignored", 30, {'x', key::F1, key::Enter, key::Del}, 0, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerFixture f(numbered(c.lines));
    for (input::KeyCode k : c.keys) EXPECT_TRUE(f.view.handleKey({k, 0}));
    EXPECT_EQ(f.view.topLine(), c.top);
    EXPECT_EQ(f.view.horizontalOffset(), c.hoff);
    EXPECT_LT(f.view.lineIndex(), static_cast<uint32_t>(kRows));
    // The screen shows the lines from the top line on, cut by the offset.
    std::string expected = "line " + std::to_string(c.top);
    EXPECT_EQ(f.row(1), c.hoff < expected.size() ? expected.substr(c.hoff) : "");
    uint64_t last = std::min<uint64_t>(c.top + kRows, static_cast<uint64_t>(c.lines)) - 1;
    int lastRow = static_cast<int>(last - c.top) + 1;
    std::string lastText = "line " + std::to_string(last);
    EXPECT_EQ(f.row(lastRow), c.hoff < lastText.size() ? lastText.substr(c.hoff) : "");
    if (lastRow < kRows) {
      EXPECT_EQ(f.row(lastRow + 1), "");
    }
  }
}

TEST(Viewer, ScrollingDrawsOnlyTheNewLineAndKeepsTheRest) {
  ViewerFixture f(numbered(100));
  f.press({key::Down});
  EXPECT_EQ(f.row(1), "line 1");
  EXPECT_EQ(f.row(kRows), "line 23");
  // The second Up comes at the top of the file and must leave the screen as it is.
  f.press({key::Up, key::Up});
  EXPECT_EQ(f.row(1), "line 0");
  EXPECT_EQ(f.row(2), "line 1");
  EXPECT_EQ(f.row(kRows), "line 22");
}

TEST(Viewer, QAndEscEndTheViewer) {
  for (input::KeyCode k : {input::KeyCode{'q'}, input::KeyCode{'Q'}, key::Esc}) {
    ViewerFixture f("text");
    EXPECT_FALSE(f.view.handleKey({k, 0})) << k;
  }
}

TEST(Viewer, TabsRunToTheNextMultipleOfEightFromTheLeftEdge) {
  struct {
    std::string line;
    int rights;
    std::string shown;
  } const cases[] = {
      {"abcde\tX", 0, "abcde   X"},
      {"\tX", 0, "        X"},
      {"abcdefgh\tX", 0, "abcdefgh        X"},
      {"0123456789\tY", 1, "89      Y"},  // the offset counts characters, not columns
      {"ab\tcdefghij\tZ", 1, "hij     Z"},  // the TAB before the edge is gone
      {"short", 1, ""},
  };
  // Each Right drops 8 characters and TABs are then laid out from the left edge. "0123456789\tY"
  // leaves "89\tY", where the TAB runs from column 2 to 8, six blanks. In the fifth case "ab", the
  // TAB and "cdefg" are the 8 that go.
  for (const auto& c : cases) {
    ViewerFixture f(c.line + "\r\n");
    for (int i = 0; i < c.rights; ++i) f.press({key::Right});
    EXPECT_EQ(f.row(1), c.shown) << c.line;
  }
}

TEST(Viewer, LongLinesStopAtColumn79AndTheRestComesWithRight) {
  std::string line;
  for (int i = 0; i < 20000; ++i) line += static_cast<char>('a' + i % 26);
  // The line is far longer than lineBuffer, and so is the offset reached below, 1000 * 8 = 8000,
  // so both ends of the test go past one buffer.
  ViewerFixture f(line + "\nnext\n", {.lineBuffer = 4096});
  EXPECT_EQ(f.row(1), line.substr(0, 80));
  EXPECT_EQ(f.row(2), "next");
  for (int i = 0; i < 1000; ++i) f.press({key::Right});
  EXPECT_EQ(f.row(1), line.substr(8000, 80));
  EXPECT_EQ(f.row(2), "");
}

TEST(Viewer, UnixAndOldMacLineEndsViewLikeDos) {
  for (const std::string eol : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(eol == "\n" ? "LF" : eol == "\r" ? "CR" : "CR LF");
    ViewerFixture f(numbered(kRows + 5, eol));
    EXPECT_EQ(f.row(1), "line 0");
    EXPECT_EQ(f.row(2), "line 1");
    f.press({key::End});
    EXPECT_EQ(f.row(1), "line 23");
    EXPECT_EQ(f.row(5), "line 27");
    EXPECT_EQ(f.row(6), "");
  }
}

TEST(Viewer, MoreThan400PagesReachTheirEnd) {
  const int lines = 401 * kRows + 7;
  ViewerFixture f(numbered(lines));
  f.press({key::End});
  EXPECT_EQ(f.view.page(), 401u);
  EXPECT_EQ(f.row(1), "line " + std::to_string(401 * kRows));
  EXPECT_EQ(f.row(7), "line " + std::to_string(lines - 1));
  f.press({key::PgUp, key::Up});
  EXPECT_EQ(f.row(1), "line " + std::to_string(400 * kRows - 1));
}

TEST(Viewer, ABinaryFileShowsItsBytesAsGlyphs) {
  std::string bytes;
  for (int i = 0; i < 3 * 1024 * 1024; ++i) {
    char c = static_cast<char>(i % 256);
    // CR, LF and TAB are replaced so that the data stays one line with one column to a byte. Byte
    // 26, the DOS end-of-file mark, is kept and must be shown like the others.
    bytes += (c == '\r' || c == '\n' || c == '\t') ? '\0' : c;
  }
  ViewerFixture f(bytes);
  for (int col = 0; col < 80; ++col)
    ASSERT_EQ(f.console.video().charAt(1, col), static_cast<uint8_t>(bytes[col])) << col;
  EXPECT_EQ(f.row(2), "");
  // With a single line the first three keys cannot move the view; only Right does, by 8, which
  // brings bytes[8] to column 0.
  f.press({key::End, key::Down, key::PgDn, key::Right});
  EXPECT_EQ(f.view.topLine(), 0u);
  EXPECT_EQ(f.console.video().charAt(1, 0), static_cast<uint8_t>(bytes[8]));
}

// ---- search

TEST(Viewer, FindFoldsLettersAndAgainGoesOn) {
  ViewerFixture f("xx ABC\r\naBc\r\nabc\r\n");
  f.find("abc");
  EXPECT_EQ(f.hitRows(), std::vector<int>{1});
  f.press({'A'});
  EXPECT_EQ(f.hitRows(), std::vector<int>{2});
  f.view.handleKey({input::extended(0x1E), input::kAlt});  // Alt+A
  EXPECT_EQ(f.hitRows(), std::vector<int>{3});
  EXPECT_EQ(f.console.video().attrAt(3, 79), kColours.find);  // the whole row
  // No more: the message waits for a key, then the command line comes back.
  f.console.pushKey('x');
  f.press({'a'});
  EXPECT_EQ(f.hitRows(), std::vector<int>{});
  EXPECT_EQ(f.console.video().readText(kRows + 1, 0, 80), std::string(kCommandLine));
  EXPECT_EQ(f.console.input.pending(), 0u);  // the key was taken
}

TEST(Viewer, TheMessageWhenNothingIsFound) {
  ViewerFixture f(numbered(5));
  f.console.pushText("nowhere");
  f.console.pushKey(key::Enter);
  // The key that ends the wait is scripted after the message is shown.
  f.console.pushWait(100);
  f.console.pushKey('x');
  bool sawMessage = false;
  input::setKeyHook([&] {
    if (text::trimRight(f.console.video().readText(kRows + 1, 0, 80)) == kNotFound) sawMessage = true;
  });
  f.press({'f'});
  input::setKeyHook(nullptr);
  EXPECT_TRUE(sawMessage);
  EXPECT_EQ(f.hitRows(), std::vector<int>{});
}

TEST(Viewer, ABlankSearchStringDoesNothing) {
  // The first line does contain the three blanks, so a search that was really made would colour
  // row 1.
  ViewerFixture f("   \r\nabc\r\n");
  f.find("   ");
  EXPECT_EQ(f.hitRows(), std::vector<int>{});
  EXPECT_EQ(f.console.input.pending(), 0u);  // no message waited for a key
  f.press({'A'});  // nothing has been searched for yet
  EXPECT_EQ(f.hitRows(), std::vector<int>{});
  EXPECT_EQ(f.console.video().readText(kRows + 1, 0, 80), std::string(kCommandLine));
}

TEST(Viewer, EscLeavesTheSearchAlone) {
  ViewerFixture f(numbered(40));
  // The text exists in the file, so a search carried out in spite of Esc would move the top line
  // away from 0.
  f.console.pushText("line 30");
  f.console.pushKey(key::Esc);
  f.press({'F'});
  EXPECT_EQ(f.view.topLine(), 0u);
  EXPECT_EQ(f.hitRows(), std::vector<int>{});
  EXPECT_EQ(f.view.searchString(), "");
  EXPECT_EQ(f.console.video().readText(kRows + 1, 0, 80), std::string(kCommandLine));
}

TEST(Viewer, TheHitIsOnTheSixthTextRowOrHigherNearAPageStart) {
  struct {
    int line;      // of the file
    uint64_t top;  // top line afterwards
    int row;       // the hit's screen row
  } const cases[] = {
      {3, 0, 4},                      // line 3 of page 0: the page starts at the top
      {20, 15, 6},                    // line 20: line 15 on top, the hit sixth
      {kRows + 20, kRows + 15, 6},    // the same on page 1
      {kRows + 2, kRows, 3},          // near the start of page 1
      {4 * kRows + 8, 4 * kRows + 3, 6},  // on the last page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string text = numbered(4 * kRows + 10);
    text.replace(text.find("line " + std::to_string(c.line) + "\r"), 4, "LOOK");
    ViewerFixture f(text);
    f.find("look");
    EXPECT_EQ(f.view.topLine(), c.top);
    EXPECT_EQ(f.hitRows(), std::vector<int>{c.row});
    EXPECT_EQ(f.row(c.row), "LOOK " + std::to_string(c.line));
  }
}

TEST(Viewer, DownFromAHitOnTheLastPageMovesLineByLine) {
  std::string text = numbered(2 * kRows + 15);
  text.replace(text.find("line 40\r"), 4, "LOOK");
  ViewerFixture f(text);
  f.find("look");
  EXPECT_EQ(f.view.topLine(), 35u);
  f.press({key::Down});
  EXPECT_EQ(f.view.topLine(), 36u);
  EXPECT_EQ(f.hitRows(), std::vector<int>{5});  // the hit colour moved up with its line
  EXPECT_EQ(f.row(kRows), "line 58");
}

TEST(Viewer, AgainSkipsAnOverlappingOccurrence) {
  ViewerFixture f("aaa\r\naa\r\n");
  f.find("aa");
  EXPECT_EQ(f.hitRows(), std::vector<int>{1});
  f.press({'a'});  // from offset 2: the "aa" at offset 1 is skipped
  EXPECT_EQ(f.hitRows(), std::vector<int>{2});
}

TEST(Viewer, AHitAcrossTwoSearchBlocksIsFound) {
  // Blocks of 16 bytes: the first ends after "EF", so only the overlap finds "EFGH".
  ViewerFixture f("0123456789abcdEFGH\r\nline two\r\n", {.searchBlock = 16});
  // The string covers offsets 14 to 17, so it lies on both sides of the block limit at 16.
  f.find("efgh");
  EXPECT_EQ(f.hitRows(), std::vector<int>{1});
}

TEST(Viewer, ThePreviousStringIsOfferedAndTrailingBlanksDropped) {
  ViewerFixture f(numbered(60));
  // With its blank kept the string would match nothing, since every number here is followed by CR.
  f.find("line 4 ");  // trailing blank dropped: "line 4" first hits line 4
  EXPECT_EQ(f.view.searchString(), "line 4");
  EXPECT_EQ(f.hitRows(), std::vector<int>{5});
  f.press({'a'});  // line 40
  EXPECT_EQ(f.view.topLine(), 35u);
  f.find("");  // Enter on the offered string: from the top again
  EXPECT_EQ(f.view.topLine(), 0u);
  EXPECT_EQ(f.hitRows(), std::vector<int>{5});
}

// A sparse 5 GB file: text at the start, past 4 GB and near the end, holes between. The
// holes are passed over unread, so opening, End and a search from the top are quick.
TEST(Viewer, AFilePast4GBOpensPagesSearchesAndReachesItsEnd) {
  dos::TestFolder folder;
  const uint64_t size = 5ull << 30;
  const std::string tail = "\r\n" + numbered(60) + "MARKER near the end\r\nlast line";
  ASSERT_TRUE(folder.sparse("big.txt", size,
                            {{0, "first line\r\n"}, {4'294'967'312, "\r\npast 4 GB\r\n"}, {size - tail.size(), tail}}));
  pc::HeadlessConsole console;
  DosFile file;
  ASSERT_EQ(file.open("C:\\BIG.TXT"), dos::Error::None);
  EXPECT_EQ(file.size(), size);
  Viewer view(file, titleLine("C:\\BIG.TXT"), kColours, kRows);
  view.start();
  auto row = [&](int r) { return text::trimRight(console.video().readText(r, 0, screen::kColumns)); };
  // Lines: 0 "first line", 1 zeros, 2 "past 4 GB", 3 zeros, 4-63 "line 0" to "line 59",
  // 64 the marker, 65 "last line".
  EXPECT_EQ(row(1), "first line");
  EXPECT_EQ(row(2), std::string(80, '\0'));
  EXPECT_EQ(row(3), "past 4 GB");
  EXPECT_EQ(row(5), "line 0");
  view.handleKey({key::PgDn, 0});
  EXPECT_EQ(row(1), "line 19");
  EXPECT_GT(view.index().pageStart(1), 4'294'967'296u);
  view.handleKey({key::End, 0});
  EXPECT_EQ(view.page(), 2u);
  EXPECT_EQ(view.index().lineCount(), 66u);
  EXPECT_EQ(row(1), "line 42");
  EXPECT_EQ(row(20), "last line");
  view.handleKey({key::Home, 0});
  EXPECT_EQ(row(1), "first line");

  console.pushText("marker");
  console.pushKey(key::Enter);
  view.handleKey({'F', input::kLeftShift});
  EXPECT_EQ(view.topLine(), 59u);
  EXPECT_EQ(row(Viewer::kHitRow + 1), "MARKER near the end");
  EXPECT_EQ(console.video().attrAt(Viewer::kHitRow + 1, 0), kColours.find);
  // Again finds nothing more: the message, then any key.
  console.pushKey('x');
  view.handleKey({'A', input::kLeftShift});
  EXPECT_EQ(console.video().attrAt(Viewer::kHitRow + 1, 0), kColours.text);
  EXPECT_EQ(console.input.pending(), 0u);
  view.handleKey({key::Down, 0});
  EXPECT_EQ(row(1), "line 56");
}

TEST(Viewer, KeysTypedAheadAreReadFirst) {
  dos::TestFolder folder;
  folder.file("typeahead", "0046 02\n0074 00\n0061 00\n0072 00\n0067 00\n000D 00\n");
  std::string text = numbered(100);
  text.replace(text.find("line 80\r"), 4, "TARG");
  ViewerFixture f(text);
  // Set before run, which reads these keys, and reset afterwards because the setting outlives this
  // fixture and would reach later tests.
  input::setTypeAheadFile(folder.path("typeahead"));
  f.view.run();  // F, "targ", Enter from the file; then the script ends with Esc
  input::setTypeAheadFile("");
  EXPECT_EQ(f.view.topLine(), 75u);
  EXPECT_EQ(f.hitRows(), std::vector<int>{6});
  // Keys that were read are also removed from the file, so it ends up empty.
  EXPECT_EQ(folder.read("typeahead"), "");
}

}  // namespace
}  // namespace viewer
