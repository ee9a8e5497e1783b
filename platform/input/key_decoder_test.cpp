// Terminal byte sequences to BIOS key codes, shift flags and mouse events.
#include "platform/input/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/keys.h"
#include "platform/input/mouse.h"

namespace input {
namespace {

// Feeds terminal byte strings to a KeyDecoder and compares the key and mouse events that come out
// with tables of expected ones. A table row goes through decodeAll, which runs the bytes in one
// piece through a new decoder and lets the Esc timeout pass; keysOf keeps the key events and
// expectKeys compares them row by row. The timing and split-read tests drive a KeyDecoder
// themselves, because there the moment of feed and expire counts. Expected codes are a character
// byte or, from 0x100 up, 0x100 plus a BIOS scan code.
constexpr uint8_t S = kLeftShift, C = kCtrl, A = kAlt;

// Everything the bytes decode to, the Esc timeout passed at the end.
std::vector<InputEvent> decodeAll(const std::string& bytes) {
  // A new decoder per string, so a held mouse button or an open paste cannot carry over from one
  // row to the next.
  KeyDecoder d;
  d.feed(bytes, 1000);
  // Exactly the limit, which already counts as passed. Without this call a lone Esc at the end
  // would stay pending and give no event.
  d.expire(1000 + KeyDecoder::kEscTimeoutMs);
  std::vector<InputEvent> out;
  while (auto e = d.next()) out.push_back(*e);
  return out;
}

// Mouse events are left out, so a key table says nothing about them.
std::vector<KeyEvent> keysOf(const std::string& bytes) {
  std::vector<KeyEvent> keys;
  for (const InputEvent& e : decodeAll(bytes))
    if (e.kind == InputEvent::Kind::Key) keys.push_back(e.key);
  return keys;
}

// An empty keys list means the bytes must decode to no key at all. bytes is a std::string so that
// it can hold a NUL, which is what Ctrl+Space sends.
struct KeyCase {
  const char* what;
  std::string bytes;
  std::vector<KeyEvent> keys;
};

void expectKeys(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    std::vector<KeyEvent> got = keysOf(c.bytes);
    // ASSERT leaves expectKeys at the first row with a wrong count, which keeps both indexes below
    // in range; the rows after it are then not checked.
    ASSERT_EQ(got.size(), c.keys.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].code, c.keys[i].code) << c.what << std::hex << " got 0x" << got[i].code;
      // The cast prints the flags as a number; a uint8_t would go to the stream as a character.
      EXPECT_EQ(got[i].shift, c.keys[i].shift) << c.what << std::hex << " got 0x" << int(got[i].shift);
    }
  }
}

// The modifier parameter is 1 plus the sum of Shift 1, Alt 2 and Ctrl 4, so 5 is Ctrl and 7 is
// Ctrl+Alt. Shift keeps the plain code and only sets its flag, while Ctrl and Alt select codes of
// their own. With both held the Alt code is used but both flags stay.
TEST(KeyDecoder, CursorBlockWithAndWithoutModifiers) {
  expectKeys({
      {"Up", "\x1b[A", {{0x148, 0}}},
      {"Up SS3", "\x1bOA", {{0x148, 0}}},
      {"Shift+Up", "\x1b[1;2A", {{0x148, S}}},
      {"Ctrl+Up", "\x1b[1;5A", {{0x18D, C}}},
      {"Alt+Up", "\x1b[1;3A", {{0x198, A}}},
      {"Alt+Up as Esc prefix", "\x1b\x1b[A", {{0x198, A}}},
      {"Down", "\x1b[B", {{0x150, 0}}},
      {"Alt+Down", "\x1b[1;3B", {{0x1A0, A}}},
      {"Ctrl+Left", "\x1b[1;5D", {{0x173, C}}},
      {"Ctrl+Right", "\x1b[1;5C", {{0x174, C}}},
      {"Alt+Right", "\x1b[1;3C", {{0x19D, A}}},
      {"Ctrl+Alt+Left: Alt wins", "\x1b[1;7D", {{0x19B, A | C}}},
      {"Home", "\x1b[H", {{0x147, 0}}},
      {"Home SS3", "\x1bOH", {{0x147, 0}}},
      {"Home console", "\x1b[1~", {{0x147, 0}}},
      {"Home rxvt", "\x1b[7~", {{0x147, 0}}},
      {"Ctrl+Home", "\x1b[1;5H", {{0x177, C}}},
      {"End", "\x1b[F", {{0x14F, 0}}},
      {"End console", "\x1b[4~", {{0x14F, 0}}},
      {"End rxvt", "\x1b[8~", {{0x14F, 0}}},
      {"Ctrl+End", "\x1b[1;5F", {{0x175, C}}},
      {"Alt+End", "\x1b[1;3F", {{0x19F, A}}},
      {"Shift+End", "\x1b[1;2F", {{0x14F, S}}},
      {"PgUp", "\x1b[5~", {{0x149, 0}}},
      {"Shift+PgUp", "\x1b[5;2~", {{0x149, S}}},
      {"Ctrl+PgUp", "\x1b[5;5~", {{0x184, C}}},
      {"PgDn", "\x1b[6~", {{0x151, 0}}},
      {"Ctrl+PgDn", "\x1b[6;5~", {{0x176, C}}},
      {"Alt+PgDn", "\x1b[6;3~", {{0x1A1, A}}},
      {"Ins", "\x1b[2~", {{0x152, 0}}},
      {"Shift+Ins", "\x1b[2;2~", {{0x152, S}}},
      {"Ctrl+Ins", "\x1b[2;5~", {{0x192, C}}},
      {"Alt+Ins", "\x1b[2;3~", {{0x1A2, A}}},
      {"Del", "\x1b[3~", {{0x153, 0}}},
      {"Ctrl+Del", "\x1b[3;5~", {{0x193, C}}},
      {"Alt+Del", "\x1b[3;3~", {{0x1A3, A}}},
      {"keypad 5", "\x1b[E", {{0x14C, 0}}},
  });
}

// F1 to F10 run in blocks of ten codes: plain from 0x13B, Shift from 0x154, Ctrl from 0x15E, Alt
// from 0x168, so Alt+F3 is 0x168 + 2 = 0x16A. F11 and F12 lie apart, from 0x185 on. The numbers
// before ~ have gaps (F5 is 15, F6 is 17), so one subtraction cannot map them. The console's 25~
// and 34~ have no modifier parameter; the number itself implies Shift.
TEST(KeyDecoder, FunctionKeysWithModifiers) {
  expectKeys({
      {"F1", "\x1bOP", {{0x13B, 0}}},
      {"F4", "\x1bOS", {{0x13E, 0}}},
      {"F1 rxvt", "\x1b[11~", {{0x13B, 0}}},
      {"F3 kitty", "\x1b[13~", {{0x13D, 0}}},
      {"F1 console", "\x1b[[A", {{0x13B, 0}}},
      {"F5 console", "\x1b[[E", {{0x13F, 0}}},
      {"Shift+F1", "\x1b[1;2P", {{0x154, S}}},
      {"Ctrl+F2", "\x1b[1;5Q", {{0x15F, C}}},
      {"Alt+F3", "\x1b[1;3R", {{0x16A, A}}},
      {"Shift+F1 SS3 digit", "\x1bO2P", {{0x154, S}}},
      {"F5", "\x1b[15~", {{0x13F, 0}}},
      {"Shift+F5", "\x1b[15;2~", {{0x158, S}}},
      {"Alt+F6", "\x1b[17;3~", {{0x16D, A}}},
      {"F8", "\x1b[19~", {{0x142, 0}}},
      {"Ctrl+F9", "\x1b[20;5~", {{0x166, C}}},
      {"F10", "\x1b[21~", {{0x144, 0}}},
      {"Alt+F10", "\x1b[21;3~", {{0x171, A}}},
      {"F11", "\x1b[23~", {{0x185, 0}}},
      {"Ctrl+F11", "\x1b[23;5~", {{0x189, C}}},
      {"Shift+F12", "\x1b[24;2~", {{0x188, S}}},
      {"Alt+F12", "\x1b[24;3~", {{0x18C, A}}},
      {"Shift+F1 console", "\x1b[25~", {{0x154, S}}},
      {"Shift+F8 console", "\x1b[34~", {{0x15B, S}}},
  });
}

// Alt with a letter gives the scan code, so c and C both yield 0x12E and differ only in the S
// flag; Alt+Space keeps 0x20. Ctrl with a letter gives the control character. The decoder has its
// default Backspace byte 0x7F here, so 0x7F comes out as 0x08, and 0x08 comes out as 0x7F with
// Ctrl.
TEST(KeyDecoder, AltAndCtrlCombinations) {
  // Some literals are split after the Esc because \x takes in all hex digits that follow; c, 0 and
  // 1 would become part of the number, q and z would not.
  expectKeys({
      {"Alt+c Esc prefix", "\x1b" "c", {{0x12E, A}}},
      {"Alt+Shift+c", "\x1b" "C", {{0x12E, A | S}}},
      {"Alt+c kitty", "\x1b[99;3u", {{0x12E, A}}},
      {"Alt+c modifyOtherKeys", "\x1b[27;3;99~", {{0x12E, A}}},
      {"Alt+q", "\x1bq", {{0x110, A}}},
      {"Alt+z", "\x1bz", {{0x12C, A}}},
      {"Alt+1", "\x1b" "1", {{0x178, A}}},
      {"Alt+0", "\x1b" "0", {{0x181, A}}},
      {"Alt+-", "\x1b-", {{0x182, A}}},
      {"Alt+Backspace", "\x1b\x7f", {{0x10E, A}}},
      {"Alt+Tab", "\x1b\t", {{0x1A5, A}}},
      {"Alt+Enter", "\x1b\r", {{0x11C, A}}},
      {"Alt+Enter kitty", "\x1b[13;3u", {{0x11C, A}}},
      {"Alt+Esc", "\x1b\x1b", {{0x101, A}}},
      {"Alt+Esc kitty", "\x1b[27;3u", {{0x101, A}}},
      {"Ctrl+Alt+a", "\x1b\x01", {{0x11E, A | C}}},
      {"Alt+space", "\x1b ", {{0x20, A}}},
      {"Ctrl+C is a key", "\x03", {{0x03, C}}},
      {"Ctrl+C kitty", "\x1b[99;5u", {{0x03, C}}},
      {"Ctrl+C modifyOtherKeys", "\x1b[27;5;99~", {{0x03, C}}},
      {"Ctrl+Break kitty", "\x1b[57362;5u", {{0x100, C}}},
      {"Ctrl+Space", std::string("\0", 1), {{0x20, C}}},
      {"Ctrl+\\", "\x1c", {{0x1C, C}}},
      {"Ctrl+2 kitty", "\x1b[50;5u", {{0x103, C}}},
      {"Ctrl+Enter", "\x1b[13;5u", {{0x0A, C}}},
      {"Ctrl+Enter as LF", "\n", {{0x0A, C}}},
      {"Backspace", "\x7f", {{0x08, 0}}},
      {"Ctrl+Backspace", "\x08", {{0x7F, C}}},
      {"Ctrl+Backspace kitty", "\x1b[127;5u", {{0x7F, C}}},
      {"Tab", "\t", {{0x09, 0}}},
      {"Shift+Tab", "\x1b[Z", {{0x10F, S}}},
      {"Shift+Tab kitty", "\x1b[9;2u", {{0x10F, S}}},
      {"Ctrl+Tab kitty", "\x1b[9;5u", {{0x194, C}}},
  });
}

// Keys legacy encoding cannot tell from the plain ones.
TEST(KeyDecoder, ShiftSpaceEnterEscUnderBothProtocols) {
  // The two protocols put the numbers in opposite order: modifyOtherKeys sends 27;modifier;code
  // and kitty sends code;modifier. In the Shift+Esc row of the first form, the last 27 is
  // therefore the key and the first only the marker.
  expectKeys({
      {"Shift+Space modifyOtherKeys", "\x1b[27;2;32~", {{0x20, S}}},
      {"Shift+Enter modifyOtherKeys", "\x1b[27;2;13~", {{0x0D, S}}},
      {"Shift+Esc modifyOtherKeys", "\x1b[27;2;27~", {{0x1B, S}}},
      {"Shift+Space kitty", "\x1b[32;2u", {{0x20, S}}},
      {"Shift+Enter kitty", "\x1b[13;2u", {{0x0D, S}}},
      {"Shift+Esc kitty", "\x1b[27;2u", {{0x1B, S}}},
      {"Esc kitty", "\x1b[27u", {{0x1B, 0}}},
      {"Enter", "\r", {{0x0D, 0}}},
      {"Space", " ", {{0x20, 0}}},
      {"lone Esc", "\x1b", {{0x1B, 0}}},
  });
}

// Text comes out as CP437 bytes, so U+00E9 is 0x82. A character without such a byte is dropped
// alone and the x after it must survive. Plain capitals and shifted symbols carry S although the
// terminal sends no modifier. In the Caps Lock row the modifier 65 is 1 + 64, without the Shift
// bit, yet S is expected as for a plain A.
TEST(KeyDecoder, TextKeysAndCharacterSet) {
  expectKeys({
      {"a", "a", {{'a', 0}}},
      {"upper-case carries Shift", "A", {{'A', S}}},
      {"shifted symbol", "!", {{'!', S}}},
      {"two keys in one read", "\x1b[Aq", {{0x148, 0}, {'q', 0}}},
      {"UTF-8 to CP437", "\xc3\xa9", {{0x82, 0}}},
      {"box drawing", "\xe2\x95\x94", {{0xC9, 0}}},
      {"no CP437 byte: dropped", "\xe2\x82\xac" "x", {{'x', 0}}},
      {"broken UTF-8: dropped", "\xff\xc3" "x", {{'x', 0}}},
      {"kitty all keys: a", "\x1b[97u", {{'a', 0}}},
      {"kitty Shift+a", "\x1b[97;2u", {{'A', S}}},
      {"kitty Shift+a with alternate", "\x1b[97:65;2u", {{'A', S}}},
      {"kitty Shift+1 with alternate", "\x1b[49:33;2u", {{'!', S}}},
      {"kitty text field", "\x1b[97;;97u", {{'a', 0}}},
      {"kitty Caps Lock text", "\x1b[97;65;65u", {{'A', S | kCapsLock}}},
      {"kitty release ignored", "\x1b[97;1:3u", {}},
      {"kitty modifier key ignored", "\x1b[57441;2u", {}},
      {"kitty keypad Enter", "\x1b[57414u", {{0x0D, 0}}},
      {"kitty keypad Up", "\x1b[57419;5u", {{0x18D, C}}},
      {"kitty keypad 7", "\x1b[57406u", {{'7', 0}}},
      {"keypad Enter SS3", "\x1bOM", {{0x0D, 0}}},
      {"keypad minus SS3", "\x1bOm", {{'-', 0}}},
      {"reply to the kitty query ignored", "\x1b[?29u", {}},
      {"device attributes ignored", "\x1b[?62;22c", {}},
      {"unknown sequence ignored", "\x1b[99X" "b", {{'b', 0}}},
  });
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder d;
  d.feed("\x1b", 100);
  EXPECT_FALSE(d.next());
  // The Esc fed at 100 is due at 125, so 15 ms remain. Below, 124 is still too early and 125 is
  // the first moment that decides it.
  EXPECT_EQ(d.msUntilExpiry(110), 15);
  d.expire(124);
  EXPECT_FALSE(d.next());
  d.expire(125);
  auto e = d.next();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key.code, key::Esc);
  EXPECT_EQ(d.msUntilExpiry(125), -1);
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder d;
  d.feed("\x1b", 0);
  d.feed("[1;", 5);
  d.feed("5A", 10);
  // Long past the last byte: the finished sequence must leave nothing behind that the timeout
  // could turn into an extra Esc.
  d.expire(100);
  auto e = d.next();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, (KeyEvent{0x18D, C}));
  EXPECT_FALSE(d.next());
}

TEST(KeyDecoder, BracketedPasteIsTypedTextWithoutAlt) {
  // Inside the paste the Esc before c vanishes, so c has no Alt, and CR LF gives one Enter. The
  // same two bytes after the end marker are Alt+c again, which shows that paste mode was left.
  std::string bytes = "\x1b[200~ab\x1b" "c\r\nd\x1b[201~\x1b" "c";
  std::vector<KeyEvent> got = keysOf(bytes);
  std::vector<KeyEvent> want = {{'a', 0}, {'b', 0}, {'c', 0}, {0x0D, 0}, {'d', 0}, {0x12E, A}};
  EXPECT_EQ(got, want);
}

// The first SGR number holds the button (0 left, 1 middle, 2 right) plus 16 for Ctrl and 32 for
// motion; 64 and 65 are the wheel, and 35 is motion with no button. A final M is a press, m a
// release. X10 adds 32 to each byte instead: '*' is 42, so column 10, which is col 9.
TEST(KeyDecoder, SgrMousePressDragRelease) {
  struct Case {
    const char* what;
    std::string bytes;
    // Counted from 0, while the terminal counts from 1 and sends the column first: 5;3 is col 4,
    // row 2.
    int col, row;
    // What is held after the event, so a right press with left still down gives both.
    uint8_t buttons;
    bool press, release;
    // The button that changed, 0 for motion and wheel. An X10 release does not name it, so the
    // decoder has to remember which one was held.
    uint8_t button;
    int wheel;
    uint8_t shift;
  } cases[] = {
      {"left press", "\x1b[<0;5;3M", 4, 2, kMouseLeft, true, false, kMouseLeft, 0, 0},
      {"drag", "\x1b[<0;5;3M\x1b[<32;6;3M", 5, 2, kMouseLeft, false, false, 0, 0, 0},
      {"release", "\x1b[<0;5;3M\x1b[<0;6;3m", 5, 2, 0, false, true, kMouseLeft, 0, 0},
      {"right press", "\x1b[<2;1;1M", 0, 0, kMouseRight, true, false, kMouseRight, 0, 0},
      {"middle press", "\x1b[<1;80;25M", 79, 24, kMouseMiddle, true, false, kMouseMiddle, 0, 0},
      {"right while left held", "\x1b[<0;1;1M\x1b[<2;1;1M", 0, 0, kMouseLeft | kMouseRight, true, false, kMouseRight, 0, 0},
      {"wheel up", "\x1b[<64;3;4M", 2, 3, 0, false, false, 0, -1, 0},
      {"wheel down", "\x1b[<65;3;4M", 2, 3, 0, false, false, 0, 1, 0},
      {"Ctrl+click", "\x1b[<16;2;2M", 1, 1, kMouseLeft, true, false, kMouseLeft, 0, C},
      {"hover", "\x1b[<35;10;10M", 9, 9, 0, false, false, 0, 0, 0},
      {"X10 press", "\x1b[M *(", 9, 7, kMouseLeft, true, false, kMouseLeft, 0, 0},
      {"X10 release of the held button", "\x1b[M\x22!!\x1b[M#!!", 0, 0, 0, false, true, kMouseRight, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<InputEvent> events = decodeAll(c.bytes);
    ASSERT_FALSE(events.empty()) << c.what;
    // Only the last event is compared; earlier ones in the string just set up the held buttons.
    const InputEvent& e = events.back();
    ASSERT_EQ(e.kind, InputEvent::Kind::Mouse) << c.what;
    EXPECT_EQ(e.mouse.col, c.col) << c.what;
    EXPECT_EQ(e.mouse.row, c.row) << c.what;
    EXPECT_EQ(e.mouse.buttons, c.buttons) << c.what;
    EXPECT_EQ(e.mouse.press, c.press) << c.what;
    EXPECT_EQ(e.mouse.release, c.release) << c.what;
    EXPECT_EQ(e.mouse.button, c.button) << c.what;
    EXPECT_EQ(e.mouse.wheel, c.wheel) << c.what;
    EXPECT_EQ(e.mouse.shift, c.shift) << c.what;
  }
}

TEST(KeyDecoder, NoiseIsDroppedAndDecodingGoesOn) {
  std::string noise = "\x1b[" + std::string(200, '1') + "A";
  // What the overlong sequence itself decodes to is left open; only the z after it matters.
  EXPECT_EQ(keysOf(noise + "z").back(), (KeyEvent{'z', 0}));
  // An Esc inside an unfinished sequence abandons it and starts a new one, so Down is the only
  // key.
  EXPECT_EQ(keysOf("\x1b[1;\x1b[B"), (std::vector<KeyEvent>{{0x150, 0}}));
}

}  // namespace
}  // namespace input
