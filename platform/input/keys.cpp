// Scan codes of the US keyboard layout, as the BIOS reports them with each character.
#include "platform/input/keys.h"

namespace input {
namespace {

// Translates between characters, key codes and US-layout scan codes by searching small constant
// tables. scanCodeOf joins them: it tries the extended range, letters, symbol keys, the control
// table and last the Ctrl+letter range, and the first match wins. The shift helpers convert
// letters by arithmetic and look other characters up through findCap. No state is kept, so calls
// may come in any order.
struct KeyCap {
  char plain;
  char shifted;
  uint8_t scan;
};

// Letters are handled by their own table; these are the keys that carry a symbol.
constexpr KeyCap kKeyCaps[] = {
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04},  {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09},  {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'[', '{', 0x1A},  {']', '}', 0x1B}, {';', ':', 0x27},
    {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
    {'/', '?', 0x35}, {' ', ' ', 0x39},
};

// Scan codes of A-Z in alphabetical order.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Control characters that have their own key.
constexpr struct {
  uint8_t code;
  uint8_t scan;
} kControlScan[] = {{0x08, 0x0E}, {0x09, 0x0F}, {0x0D, 0x1C}, {0x0A, 0x1C}, {0x1B, 0x01},
                    {0x7F, 0x0E}, {0x1C, 0x2B}, {0x1D, 0x1B}, {0x1E, 0x07}, {0x1F, 0x0C}};

const KeyCap* findCap(char c) {
  for (const KeyCap& k : kKeyCaps)
    if (k.plain == c || k.shifted == c) return &k;
  return nullptr;
}

}  // namespace

uint8_t letterScanCode(char letter) {
  if (letter >= 'a' && letter <= 'z') return kLetterScan[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return kLetterScan[letter - 'A'];
  return 0;
}

// Reverse search of the letter table; the answer is upper case, so 0x1E gives 'A'.
char letterOfScanCode(uint8_t scan) {
  for (int i = 0; i < 26; ++i)
    if (kLetterScan[i] == scan) return static_cast<char>('A' + i);
  return 0;
}

uint8_t scanCodeOf(KeyCode code) {
  if (code >= 0x100) return static_cast<uint8_t>(code - 0x100);
  char c = static_cast<char>(code);
  if (uint8_t s = letterScanCode(c)) return s;
  // Codes from 0x80 up skip the symbol keys, match nothing below either and end at 0.
  if (code < 0x80)
    if (const KeyCap* k = findCap(c)) return k->scan;
  // Must run before the Ctrl+letter range, which overlaps it: 0x08 gives 0x0E here, where the
  // letter table would give 0x23, the scan code of H.
  for (const auto& k : kControlScan)
    if (k.code == code) return k.scan;
  if (code >= 0x01 && code <= 0x1A) return kLetterScan[code - 1];  // Ctrl+letter
  return 0;
}

bool isShiftedChar(char c) {
  if (c >= 'A' && c <= 'Z') return true;
  const KeyCap* k = findCap(c);
  // Space has the same character in both columns, so the last test keeps it from counting as
  // shifted.
  return k && k->shifted == c && k->plain != c;
}

char unshiftedChar(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  const KeyCap* k = findCap(c);
  return k ? k->plain : c;
}

char shiftedChar(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  const KeyCap* k = findCap(c);
  return k ? k->shifted : c;
}

}  // namespace input
