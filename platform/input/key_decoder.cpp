// The terminal input decoder: one sequence at a time from the front of the pending bytes.
#include "platform/input/key_decoder.h"

#include <algorithm>
#include <vector>

#include "platform/input/keys.h"
#include "platform/input/mouse.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace input {
namespace {

constexpr char kEsc = 0x1B;
constexpr size_t kMaxSequence = 64;  // longer is noise, not a key

enum Named {
  kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kEnter, kEscape, kTab, kBackspace, kKeypad5, kKeypadEnter, kPause,
};

// BIOS codes by modifier; Alt wins over Ctrl, Ctrl over Shift. 0: the BIOS has no code.
struct NamedCodes {
  KeyCode plain, shift, ctrl, alt;
};
constexpr NamedCodes kNamedCodes[] = {
    {0x148, 0x148, 0x18D, 0x198},  // Up
    {0x150, 0x150, 0x191, 0x1A0},  // Down
    {0x14D, 0x14D, 0x174, 0x19D},  // Right
    {0x14B, 0x14B, 0x173, 0x19B},  // Left
    {0x147, 0x147, 0x177, 0x197},  // Home
    {0x14F, 0x14F, 0x175, 0x19F},  // End
    {0x149, 0x149, 0x184, 0x199},  // PgUp
    {0x151, 0x151, 0x176, 0x1A1},  // PgDn
    {0x152, 0x152, 0x192, 0x1A2},  // Ins
    {0x153, 0x153, 0x193, 0x1A3},  // Del
    {0x13B, 0x154, 0x15E, 0x168}, {0x13C, 0x155, 0x15F, 0x169}, {0x13D, 0x156, 0x160, 0x16A},
    {0x13E, 0x157, 0x161, 0x16B}, {0x13F, 0x158, 0x162, 0x16C}, {0x140, 0x159, 0x163, 0x16D},
    {0x141, 0x15A, 0x164, 0x16E}, {0x142, 0x15B, 0x165, 0x16F}, {0x143, 0x15C, 0x166, 0x170},
    {0x144, 0x15D, 0x167, 0x171}, {0x185, 0x187, 0x189, 0x18B}, {0x186, 0x188, 0x18A, 0x18C},
    {0x00D, 0x00D, 0x00A, 0x11C},  // Enter
    {0x01B, 0x01B, 0x01B, 0x101},  // Esc
    {0x009, 0x10F, 0x194, 0x1A5},  // Tab
    {0x008, 0x008, 0x07F, 0x10E},  // Backspace
    {0x14C, 0x14C, 0x18F, 0x14C},  // keypad 5
    {0x00D, 0x00D, 0x00A, 0x1A6},  // keypad Enter
    {0x000, 0x000, 0x100, 0x000},  // Pause: Ctrl+Pause is Ctrl+Break
};

// Alt+character: the scan code with character 0, by the key's unshifted character.
constexpr struct {
  char c;
  uint8_t scan;
} kAltScan[] = {
    {'1', 0x78}, {'2', 0x79}, {'3', 0x7A}, {'4', 0x7B}, {'5', 0x7C}, {'6', 0x7D}, {'7', 0x7E},
    {'8', 0x7F}, {'9', 0x80}, {'0', 0x81}, {'-', 0x82}, {'=', 0x83}, {'[', 0x1A}, {']', 0x1B},
    {'\\', 0x2B}, {';', 0x27}, {'\'', 0x28}, {'`', 0x29}, {',', 0x33}, {'.', 0x34}, {'/', 0x35},
};

// Ctrl+character where the BIOS gives one (letters aside).
constexpr struct {
  char c;
  KeyCode code;
} kCtrlCodes[] = {
    {'2', extended(0x03)}, {'6', 0x1E}, {'-', 0x1F}, {'[', 0x1B}, {']', 0x1D}, {'\\', 0x1C},
};

// "CSI n ~" numbers; the console's Shift+F1..F8 are below.
constexpr struct {
  int n;
  int named;
} kTildeKeys[] = {
    {1, kHome}, {2, kIns}, {3, kDel}, {4, kEnd}, {5, kPgUp}, {6, kPgDn}, {7, kHome}, {8, kEnd},
    {11, kF1}, {12, kF2}, {13, kF3}, {14, kF4}, {15, kF5}, {17, kF6}, {18, kF7}, {19, kF8},
    {20, kF9}, {21, kF10}, {23, kF11}, {24, kF12},
};
constexpr int kConsoleShiftF[] = {25, 26, 28, 29, 31, 32, 33, 34};

// Final letters of "CSI 1;m X" and "SS3 X".
constexpr struct {
  char final;
  int named;
} kLetterKeys[] = {
    {'A', kUp}, {'B', kDown}, {'C', kRight}, {'D', kLeft}, {'H', kHome}, {'F', kEnd},
    {'E', kKeypad5}, {'P', kF1}, {'Q', kF2}, {'R', kF3}, {'S', kF4},
};

// Application-keypad SS3 letters that stand for characters.
constexpr char kKeypadChars[] = "*+,-./0123456789";  // SS3 j .. y

// kitty's private-use codes for keys that are not text.
constexpr uint32_t kKittyKeypad0 = 57399, kKittyKeypadLast = 57427, kKittyPause = 57362;
constexpr int kKittyKeypadNamed[] = {kLeft, kRight, kUp, kDown, kPgUp, kPgDn, kHome, kEnd, kIns, kDel, kKeypad5};
constexpr char kKittyKeypadChars[] = "0123456789./*-+\r=,";  // 57399 .. 57416

// "m" of a modifier parameter (1 + bits) as BIOS shift flags.
uint8_t flagsOfModifier(int m) {
  if (m < 2) return 0;
  int bits = m - 1;
  uint8_t f = 0;
  if (bits & 1) f |= kLeftShift;
  if (bits & (2 | 32)) f |= kAlt;  // Alt, or kitty's Meta
  if (bits & 4) f |= kCtrl;
  if (bits & 64) f |= kCapsLock;
  if (bits & 128) f |= kNumLock;
  return f;
}

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot lead.
size_t utf8Length(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// Decodes one UTF-8 character at s[i]: its length (0 = need more, -1 as SIZE_MAX = bad).
constexpr size_t kBad = static_cast<size_t>(-1);
size_t decodeUtf8(std::string_view s, size_t i, uint32_t* cp) {
  size_t len = utf8Length(static_cast<unsigned char>(s[i]));
  if (len == 0) return kBad;
  uint32_t v = static_cast<unsigned char>(s[i]) & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    if (i + k >= s.size()) return 0;
    unsigned char c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return kBad;
    v = (v << 6) | (c & 0x3F);
  }
  if ((len == 3 && v < 0x800) || (len == 4 && (v < 0x10000 || v > 0x10FFFF)) ||
      (v >= 0xD800 && v <= 0xDFFF))
    return kBad;
  *cp = v;
  return len;
}

}  // namespace

// A control sequence split into its parts; parameters as fields of ':'-separated numbers.
struct KeyDecoder::Csi {
  char marker = 0;
  char final = 0;
  std::vector<std::vector<int>> fields;  // -1 where a number is left out

  int param(size_t field, size_t sub = 0, int def = -1) const {
    if (field >= fields.size() || sub >= fields[field].size() || fields[field][sub] < 0) return def;
    return fields[field][sub];
  }
};

void KeyDecoder::emit(uint16_t code, uint8_t shift) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = {code, shift};
  out_.push_back(e);
}

void KeyDecoder::emitNamed(int named, uint8_t flags) {
  const NamedCodes& c = kNamedCodes[named];
  KeyCode code = (flags & kAlt) ? c.alt : (flags & kCtrl) ? c.ctrl : (flags & kShiftBits) ? c.shift : c.plain;
  if (code != 0) emit(code, flags);
}

// A character typed with modifiers, as the BIOS of a US keyboard reports it.
void KeyDecoder::emitChar(uint32_t cp, uint8_t flags) {
  if (cp >= 0x80) {
    std::optional<uint8_t> b = text::unicodeToCp437(cp);
    if (b && *b >= 0x80) emit(*b, flags);  // characters with no CP437 byte are dropped
    return;
  }
  if (cp < 0x20 || cp == 0x7F) return;
  char c = static_cast<char>(cp);
  if (isShiftedChar(c)) flags |= kLeftShift;
  char base = unshiftedChar(c);
  if (flags & kAlt) {
    if (uint8_t scan = letterScanCode(base)) return emit(extended(scan), flags);
    for (const auto& a : kAltScan)
      if (a.c == base) return emit(extended(a.scan), flags);
  } else if (flags & kCtrl) {
    if (base >= 'a' && base <= 'z') return emit(static_cast<KeyCode>(base - 'a' + 1), flags);
    for (const auto& k : kCtrlCodes)
      if (k.c == base) return emit(k.code, flags);
  }
  emit(static_cast<uint8_t>(c), flags);
}

// A key the kitty protocol or modifyOtherKeys reports by its Unicode value.
void KeyDecoder::unicodeKey(uint32_t code, uint32_t shifted, uint8_t flags, const std::string& text) {
  switch (code) {
    case 13: return emitNamed(kEnter, flags);
    case 27: return emitNamed(kEscape, flags);
    case 9: return emitNamed(kTab, flags);
    case 8:
    case 127: return emitNamed(kBackspace, flags);
    default: break;
  }
  if (code == kKittyPause) return emitNamed(kPause, flags);
  if (code >= kKittyKeypad0 && code <= kKittyKeypadLast) {
    uint32_t i = code - kKittyKeypad0;
    if (i < sizeof kKittyKeypadChars - 1) {
      char c = kKittyKeypadChars[i];
      return c == '\r' ? emitNamed(kKeypadEnter, flags) : emitChar(static_cast<uint8_t>(c), flags);
    }
    return emitNamed(kKittyKeypadNamed[i - (sizeof kKittyKeypadChars - 1)], flags);
  }
  if (code >= 0xE000 && code <= 0xF8FF) return;  // other private-use keys: modifiers, media
  bool modified = flags & (kCtrl | kAlt);
  if (!text.empty() && !modified) {
    // The terminal says what the key typed (other layouts, Caps Lock): take that.
    size_t i = 0;
    while (i < text.size()) {
      uint32_t cp = static_cast<unsigned char>(text[i]);
      size_t len = cp < 0x80 ? 1 : decodeUtf8(text, i, &cp);
      if (len == 0 || len == kBad) break;
      emitChar(cp, flags);
      i += len;
    }
    return;
  }
  uint32_t cp = code;
  if (flags & kShiftBits) {
    if (shifted > 0)
      cp = shifted;
    else if (cp < 0x80)
      cp = static_cast<uint8_t>(shiftedChar(static_cast<char>(cp)));
  }
  emitChar(cp, flags);
}

void KeyDecoder::csiMouse(const Csi& c) {
  int b = c.param(0), x = c.param(1), y = c.param(2);
  if (b < 0 || x < 1 || y < 1) return;
  MouseEvent m;
  m.col = x - 1;
  m.row = y - 1;
  if (b & 4) m.shift |= kLeftShift;
  if (b & 8) m.shift |= kAlt;
  if (b & 16) m.shift |= kCtrl;
  int low = b & 3;
  if (b & 128) return;  // buttons 8-11: no INT 33h meaning
  if (b & 64) {
    if (low > 1) return;  // sideways scrolling
    m.wheel = low == 0 ? -1 : 1;
  } else if (!(b & 32)) {
    static constexpr uint8_t kBits[] = {kMouseLeft, kMouseMiddle, kMouseRight, 0};
    uint8_t bit = kBits[low];
    if (!bit) return;
    m.button = bit;
    if (c.final == 'M') {
      m.press = true;
      mouseButtons_ |= bit;
    } else {
      m.release = true;
      mouseButtons_ &= static_cast<uint8_t>(~bit);
    }
  }
  m.buttons = mouseButtons_;
  InputEvent e;
  e.kind = InputEvent::Kind::Mouse;
  e.mouse = m;
  out_.push_back(e);
}

void KeyDecoder::csiKey(const Csi& c, uint8_t flags) {
  if (c.marker == '<' && (c.final == 'M' || c.final == 'm')) return csiMouse(c);
  if (c.marker != 0) return;  // replies to our queries and other reports
  if (c.param(1, 1) == 3) return;  // kitty key release
  flags |= flagsOfModifier(c.param(1, 0, 1));
  if (c.final == '~') {
    int n = c.param(0, 0, 0);
    if (n == 27) {  // modifyOtherKeys: CSI 27;m;k~
      int k = c.param(2);
      if (k > 0) unicodeKey(static_cast<uint32_t>(k), 0, flags, "");
      return;
    }
    if (n == 200) {
      paste_ = true;
      pasteAfterCr_ = false;
      return;
    }
    for (const auto& t : kTildeKeys)
      if (t.n == n) return emitNamed(t.named, flags);
    for (int i = 0; i < 8; ++i)
      if (kConsoleShiftF[i] == n) return emitNamed(kF1 + i, flags | kLeftShift);
    return;
  }
  if (c.final == 'u') {
    int k = c.param(0);
    if (k <= 0) return;
    std::string text;
    if (c.fields.size() > 2)
      for (int cp : c.fields[2])
        if (cp > 0) text::appendUtf8(text, static_cast<char32_t>(cp));
    return unicodeKey(static_cast<uint32_t>(k), static_cast<uint32_t>(std::max(c.param(0, 1), 0)), flags, text);
  }
  if (c.final == 'Z') return emitNamed(kTab, flags | kLeftShift);
  for (const auto& l : kLetterKeys)
    if (l.final == c.final) return emitNamed(l.named, flags);
}

// "CSI M b x y" with each number as one byte plus 32, from a terminal without SGR
// reports; a release does not say which button, so it is the one held.
size_t KeyDecoder::parseX10Mouse(std::string_view s, size_t i, bool final) {
  if (i + 3 > s.size()) return final ? s.size() : 0;
  int b = static_cast<unsigned char>(s[i]) - 32;
  Csi c;
  c.marker = '<';
  c.final = 'M';
  if ((b & 3) == 3 && !(b & (32 | 64))) {
    int low = (mouseButtons_ & kMouseLeft) ? 0 : (mouseButtons_ & kMouseMiddle) ? 1 : (mouseButtons_ & kMouseRight) ? 2 : 3;
    b = (b & ~3) | low;
    c.final = 'm';
  }
  c.fields = {{b}, {static_cast<unsigned char>(s[i + 1]) - 32}, {static_cast<unsigned char>(s[i + 2]) - 32}};
  csiMouse(c);
  return i + 3;
}

size_t KeyDecoder::parseCsi(std::string_view s, size_t i, uint8_t flags, bool final) {
  if (i < s.size() && s[i] == '[') {  // Linux console F1-F5: CSI [ A..E
    if (i + 1 >= s.size()) return final ? s.size() : 0;
    char f = s[i + 1];
    if (f >= 'A' && f <= 'E') emitNamed(kF1 + (f - 'A'), flags);
    return i + 2;
  }
  if (i < s.size() && s[i] == 'M') return parseX10Mouse(s, i + 1, final);
  Csi c;
  size_t j = i;
  if (j < s.size() && std::string_view("<=>?").find(s[j]) != std::string_view::npos) c.marker = s[j++];
  std::vector<int> field;
  int number = -1;
  for (;; ++j) {
    if (j >= s.size() || j > kMaxSequence) {
      if (j > kMaxSequence) return j;  // noise: drop it
      if (!final) return 0;
      if (s.size() == i) emitChar('[', flags | kAlt);  // "Esc [" typed as Alt+[
      return s.size();
    }
    unsigned char b = static_cast<unsigned char>(s[j]);
    if (b >= '0' && b <= '9') {
      number = std::min((number < 0 ? 0 : number) * 10 + (b - '0'), 9999999);
    } else if (b == ':' || b == ';') {
      field.push_back(number);
      number = -1;
      if (b == ';') {
        c.fields.push_back(field);
        field.clear();
      }
    } else if (b >= 0x20 && b <= 0x3F) {
      // intermediates and stray parameter bytes: no key uses them
    } else if (b >= 0x40 && b <= 0x7E) {
      field.push_back(number);
      c.fields.push_back(field);
      c.final = static_cast<char>(b);
      csiKey(c, flags);
      return j + 1;
    } else {
      return j;  // a control byte cuts the sequence off; it starts the next key
    }
  }
}

size_t KeyDecoder::parseSs3(std::string_view s, size_t i, uint8_t flags, bool final) {
  size_t j = i;
  int mod = 0;
  while (j < s.size() && s[j] >= '0' && s[j] <= '9') mod = std::min(mod * 10 + (s[j++] - '0'), 999);
  if (j >= s.size()) {
    if (!final) return 0;
    if (j == i) emitChar('O', flags | kAlt);  // "Esc O" typed as Alt+O
    return s.size();
  }
  flags |= flagsOfModifier(mod);
  char f = s[j];
  for (const auto& l : kLetterKeys)
    if (l.final == f) {
      emitNamed(l.named, flags);
      return j + 1;
    }
  if (f == 'M') {
    emitNamed(kKeypadEnter, flags);
  } else if (f >= 'j' && f <= 'y') {
    emitChar(static_cast<uint8_t>(kKeypadChars[f - 'j']), flags);
  } else if (f == 'X') {
    emitChar('=', flags);
  } else if (static_cast<unsigned char>(f) < 0x20) {
    return j;
  }
  return j + 1;
}

// One key from a byte that is not an escape sequence; s[i] may be a UTF-8 lead byte.
size_t KeyDecoder::parsePlain(std::string_view s, size_t i, uint8_t flags, bool final) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  if (b == backspace_) {
    emitNamed(kBackspace, flags);
  } else if (b == 0x08 || b == 0x7F) {
    emitNamed(kBackspace, flags | kCtrl);
  } else if (b == '\r') {
    emitNamed(kEnter, flags);
  } else if (b == '\t') {
    emitNamed(kTab, flags);
  } else if (b == 0x1B) {
    emitNamed(kEscape, flags);
  } else if (b == 0) {
    emitChar(' ', flags | kCtrl);
  } else if (b < 0x20) {
    static constexpr char kCtrlBase[] = "\\]6-";  // 0x1C-0x1F
    char base = b <= 0x1A ? static_cast<char>('a' + b - 1) : kCtrlBase[b - 0x1C];
    emitChar(static_cast<uint8_t>(base), flags | kCtrl);
  } else if (b < 0x80) {
    emitChar(b, flags);
  } else {
    uint32_t cp = 0;
    size_t len = decodeUtf8(s, i, &cp);
    if (len == 0) return final ? s.size() : 0;
    if (len == kBad) return i + 1;
    emitChar(cp, flags);
    return i + len;
  }
  return i + 1;
}

size_t KeyDecoder::parsePaste(std::string_view s, bool final) {
  static constexpr std::string_view kEnd = "\x1b[201~";
  unsigned char b = static_cast<unsigned char>(s[0]);
  bool afterCr = pasteAfterCr_;
  pasteAfterCr_ = false;
  if (b == 0x1B) {
    if (s.substr(0, kEnd.size()) == kEnd) {
      paste_ = false;
      return kEnd.size();
    }
    if (s.size() < kEnd.size() && kEnd.substr(0, s.size()) == s && !final) return 0;
    return 1;  // no Alt, no keys inside a paste: a stray Esc is dropped
  }
  if (b == '\r' || b == '\n') {
    if (!(b == '\n' && afterCr)) emitNamed(kEnter, 0);
    pasteAfterCr_ = b == '\r';
    return 1;
  }
  if (b == '\t') {
    emitNamed(kTab, 0);
    return 1;
  }
  if (b < 0x20 || b == 0x7F) return 1;
  return parsePlain(s, 0, 0, final);
}

size_t KeyDecoder::parseOne(std::string_view s, bool final) {
  if (paste_) return parsePaste(s, final);
  if (s[0] != kEsc) return parsePlain(s, 0, 0, final);
  if (s.size() == 1) {
    if (final) emitNamed(kEscape, 0);
    return final ? 1 : 0;
  }
  switch (s[1]) {
    case '[': return parseCsi(s, 2, 0, final);
    case 'O': return parseSs3(s, 2, 0, final);
    case kEsc:
      if (s.size() == 2) {
        if (final) emitNamed(kEscape, kAlt);
        return final ? 2 : 0;
      }
      if (s[2] == '[') return parseCsi(s, 3, kAlt, final);
      if (s[2] == 'O') return parseSs3(s, 3, kAlt, final);
      emitNamed(kEscape, kAlt);
      return 2;
    default: return parsePlain(s, 1, kAlt, final);
  }
}

void KeyDecoder::run(bool final) {
  std::string_view rest = pending_;
  while (!rest.empty()) {
    size_t used = parseOne(rest, final);
    if (used == 0) break;
    rest.remove_prefix(std::min(used, rest.size()));
  }
  // One erase for the whole read, so a long paste costs no more than its length.
  pending_.erase(0, pending_.size() - rest.size());
}

void KeyDecoder::feed(std::string_view bytes, uint64_t nowMs) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastByteMs_ = nowMs;
  run(false);
}

void KeyDecoder::expire(uint64_t nowMs) {
  if (!pending_.empty() && nowMs >= lastByteMs_ + kEscTimeoutMs) run(true);
}

int KeyDecoder::msUntilExpiry(uint64_t nowMs) const {
  if (pending_.empty()) return -1;
  uint64_t due = lastByteMs_ + kEscTimeoutMs;
  return nowMs >= due ? 0 : static_cast<int>(due - nowMs);
}

std::optional<InputEvent> KeyDecoder::next() {
  if (out_.empty()) return std::nullopt;
  InputEvent e = out_.front();
  out_.pop_front();
  return e;
}

}  // namespace input
