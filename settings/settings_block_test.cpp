// Tests for the settings block image: initial values, the monitor choice, field bounds.
#include "settings/settings_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/colour_scheme.h"

namespace settings {
namespace {

// Copies n bytes of the image from offset; the caller keeps offset + n within the 1196 bytes, as
// nothing here checks it.
std::vector<uint8_t> at(const SettingsBlock& s, size_t offset, size_t n) {
  return {s.image().begin() + offset, s.image().begin() + offset + n};
}

std::vector<uint8_t> bytesOf(std::string_view t) { return {t.begin(), t.end()}; }

TEST(SettingsBlock, InitialImageHasTheInstalledValuesAtTheirOffsets) {
  SettingsBlock s = initialSettings();
  struct Case {
    size_t offset;
    std::vector<uint8_t> bytes;
  };
  // Some runs meet end to end so that no gap hides a wrong size: "unfree~ze" fills 0x0A6 to 0x0AE
  // and its zero stands at 0x0AF, the last byte of the 176-byte menu text. Two 14-byte tool names
  // end at 0x0CC, and the 84 zeros are the other six.
  const Case cases[] = {
      {0x000, bytesOf("*F^1:Page_List     *F^2:")},
      {0x0A6, bytesOf("unfree~ze")},
      {0x0AF, {0}},
      {0x0B0, bytesOf("Page List     Help Page     ")},
      {0x0CC, std::vector<uint8_t>(84, 0)},
      {0x120, bytesOf("0.")},
      {0x122, {0}},
      {0x164, bytesOf(std::string_view("*.*\0", 4))},
      {0x171, {2}},
      {0x391, {1, 0, 5, 1, 0, 5, 1, 0, 5, 11, 0, 15}},
      {0x3B0, {1}},
      {0x3C4, {0, 'S', 0xFE, 0}},
      {0x3D2, {5}},
      {0x3D5, {'P', 0xFE, 0, 0, 0, 0, 0, 0, 0, 0, ',', 0, '\r', '\n'}},
      {0x3E6, {1, 0}},
      {0x3F2, {'A', 0, 12, 0, 0}},
      {0x3FC, {1, 0, 0}},
      {0x441, {0xFF}},
      {0x445, bytesOf("25")},
      {0x47C, bytesOf("ABCDEFGHIJKLMNOPQRSTUVWXYZa")},
      {0x497, {1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
      {0x4A5, {0x40, 0x01, 100, 0, 1, 16, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(at(s, c.offset, c.bytes.size()), c.bytes) << "offset " << c.offset;
  EXPECT_EQ(s.functionKeyMenuText().size(), 175u);
  EXPECT_EQ(s.functionKeyToolName(1), "Help Page");
  EXPECT_EQ(s.functionKeyToolName(2), "");
}

TEST(SettingsBlock, MonitorChoiceSetsLetterAndBothColourSets) {
  struct Case {
    char key;
    char letter;
    char set;
  };
  // The letter and the set can differ: 'x' is stored as X but takes the monochrome colours.
  for (Case c : {Case{'c', 'C', 'C'}, Case{'G', 'G', 'G'}, Case{'x', 'X', 'M'}, Case{'m', 'M', 'M'}}) {
    SettingsBlock s = initialSettings();
    applyMonitorChoice(s, c.key);
    const ColourSet& want = kColourSchemes[schemeIndex(c.set)].colours;
    // The decimal offsets are fields of the header: 945 is 0x3B1 (scheme letter), 926 is 0x39E
    // (current colours) and 946 is 0x3B2 (user colours).
    EXPECT_EQ(s.image()[945], uint8_t(c.letter));
    EXPECT_EQ(at(s, 926, 18), std::vector<uint8_t>(want.begin(), want.end())) << c.key;
    EXPECT_EQ(at(s, 946, 18), std::vector<uint8_t>(want.begin(), want.end())) << c.key;
  }
  EXPECT_EQ(schemeIndex('X'), kUserSetScheme);
}

TEST(SettingsBlock, TextFieldsStayInsideTheirBytes) {
  SettingsBlock s;
  // A non-zero fill makes a stray write visible; over a zeroed image, zero-filling past the end of
  // a field would go unnoticed.
  s.image().fill(0xAA);
  s.setFileMask("TOOLONGMASK.TXT");  // 13-byte field: 12 characters and a zero
  EXPECT_EQ(s.fileMask(), "TOOLONGMASK.");
  EXPECT_EQ(s.image()[0x163], 0xAA);
  EXPECT_EQ(s.image()[0x171], 0xAA);
  // Index 5 is the last bookmark: 0x1CF + 5 * 66 = 0x319, and its 66 bytes end just before 0x35B.
  s.setBookmark(5, "C:\\LAST");
  EXPECT_EQ(s.bookmark(5), "C:\\LAST");
  EXPECT_EQ(s.image()[0x35B], 0xAA);
  s.setWindowPosition(SavedWindow::ToolsOnPage, {0x1234, 7});
  // Records are 3 bytes, so the fourth starts at 0x391 + 9 = 0x39A; the 0xAA after it must
  // survive.
  EXPECT_EQ(at(s, 0x39A, 4), (std::vector<uint8_t>{0x34, 0x12, 7, 0xAA}));
  EXPECT_EQ(s.windowPosition(SavedWindow::ToolsOnPage), (WindowPosition{0x1234, 7}));
}

TEST(SettingsBlock, InitialTreeBlockIsCountOneAndRootC) {
  auto t = initialTreeBlock();
  std::vector<uint8_t> want{1, 0, '0', ' ', 'C', ':', '\\', 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(t.begin(), t.end()), want);
}

}  // namespace
}  // namespace settings
