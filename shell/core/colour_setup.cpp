// The colour setup screen: items in their own colours, f/b/w/u/n/s/q, the Monochrome rules.
#include "shell/core/colour_setup.h"

#include <algorithm>
#include <string>

#include "platform/input/keyboard.h"
#include "settings/colour_scheme.h"
#include "shell/core/layout.h"
#include "shell/core/message_box.h"

namespace core {
using settings::ColourItem;
using settings::kColourCount;
using settings::kColourSchemes;
using settings::schemeIndex;
namespace {

// Runs a full-width popup in which the user tries out screen colours. Keys f and b edit a working
// copy, which s copies to the colours in use and u to the user's own set. Stepping to the next
// scheme and changing the border write to the settings at once; q and Esc put the border style
// back. The caller learns from the result whether s was pressed.
constexpr int kLineRowTop = 6;
constexpr int kLineRowBottom = 19;
constexpr int kLineLeft = 9;
constexpr int kLineRight = 35;
constexpr screen::Rect kItemArea{3, 41, 22, 69};
constexpr int kFirstItemRow = 4;
constexpr int kItemCol = 44;
constexpr int kMarkerCol = 42;
constexpr int kItemWidth = 24;
// Must match the row of the "set: " label, as the scheme's name is written right behind it.
constexpr int kSchemeRow = 14;
constexpr int kSchemeCol = 18;  // after "set: "

constexpr ScreenText kLabels[] = {
    {5, 17, "Commands"},
    {9, 9, "f - next foreground"},
    {10, 9, "b - next background"},
    {11, 9, "w - change window borders"},
    {12, 9, "u - update user-set defaults"},
    {13, 9, "n - switch to next default"},
    {14, 13, "set: "},
    {15, 9, "s - save"},
    {16, 9, "q - quit"},
};

// Double, single, shaded and round again; an unknown value also goes to double.
uint8_t nextBorderStyle(uint8_t style) {
  switch (style) {
    case settings::kBorderDouble: return settings::kBorderSingle;
    case settings::kBorderSingle: return settings::kBorderShaded;
    default: return settings::kBorderDouble;
  }
}

class ColourScreen {
 public:
  // Row constants assume an unshifted screen; row() adds this shift, so drawing goes through it.
  explicit ColourScreen(Shell& shell) : shell_(shell), shift_(shell.layout.popupRow(0)) {}

  ColourSetupResult run() {
    const uint8_t savedStyle = shell_.settings.popupBorderStyle();
    screen::Rect whole{shift_, 0, 24 + shift_, screen::kColumns - 1};
    // The area is saved before anything is drawn, as it is put back on leaving.
    PopupArea area = savePopupArea(shell_, whole);
    drawStatic();
    // Must precede drawItems, which paints each name in its working colour.
    loadWorking();
    drawItems();
    ColourSetupResult result = ColourSetupResult::Closed;
    for (bool open = true; open;) {
      input::KeyEvent k = input::readKey();
      // Folds capitals, so F (70) becomes f (102); other codes pass unchanged.
      uint16_t c = (k.code >= 'A' && k.code <= 'Z') ? uint16_t(k.code + 32) : k.code;
      switch (c) {
        case input::key::Up:
          // The index is unsigned, so going up from 0 would wrap; the selection stops at both
          // ends.
          if (selected_ > 0) moveSelection(selected_ - 1);
          break;
        case input::key::Down:
          if (selected_ + 1 < kColourCount) moveSelection(selected_ + 1);
          break;
        case 'f': nextForeground(); break;
        case 'b': nextBackground(); break;
        case 'w':
          shell_.settings.setPopupBorderStyle(nextBorderStyle(shell_.settings.popupBorderStyle()));
          drawFrame();
          break;
        // Leaves the colours in use alone and the screen open.
        case 'u': std::copy(working_.begin(), working_.end(), shell_.settings.userColours().begin()); break;
        case 'n': nextScheme(); break;
        case 's':
          std::copy(working_.begin(), working_.end(), shell_.settings.colours().begin());
          result = ColourSetupResult::Saved;
          open = false;
          break;
        case 'q':
        case input::key::Esc:
          shell_.settings.setPopupBorderStyle(savedStyle);
          open = false;
          break;
        default: break;
      }
    }
    restorePopupArea(shell_, area);
    return result;
  }

 private:
  screen::Screen& v() { return shell_.video(); }
  int row(int r) const { return r + shift_; }
  bool monochrome() const { return schemeIndex(shell_.settings.colourScheme()) == schemeIndex('M'); }

  void drawFrame() {
    v().frame({row(0), 0, row(24), screen::kColumns - 1}, popupBorder(shell_.settings.popupBorderStyle()),
              shell_.colour(ColourItem::Popups));
  }

  void drawStatic() {
    const uint8_t popup = shell_.colour(ColourItem::Popups);
    v().fill({row(0), 0, row(24), screen::kColumns - 1}, uint8_t(' '), popup);
    drawFrame();
    for (int r : {kLineRowTop, kLineRowBottom})
      v().fill({row(r), kLineLeft, row(r), kLineRight}, uint8_t(0xC4), popup);
    v().fill({row(kItemArea.top), kItemArea.left, row(kItemArea.bottom), kItemArea.right}, uint8_t(' '),
             shell_.colour(ColourItem::Entries));
    for (const ScreenText& l : kLabels) v().write(row(l.row), l.col, l.text, popup);
    drawSchemeName();
  }

  void drawSchemeName() {
    v().write(row(kSchemeRow), kSchemeCol, kColourSchemes[schemeIndex(shell_.settings.colourScheme())].name,
              shell_.colour(ColourItem::Popups));
  }

  void loadWorking() {
    auto cur = shell_.settings.colours();
    std::copy(cur.begin(), cur.end(), working_.begin());
    selected_ = 0;
  }

  void drawItem(size_t i) {
    std::string name(settings::kColourItemNames[i]);
    // Padding gives each item a bar of the same width, columns 44 to 67, and a longer name would
    // be cut.
    name.resize(kItemWidth, ' ');
    v().write(row(kFirstItemRow + int(i)), kItemCol, name, working_[i]);
    v().write(row(kFirstItemRow + int(i)), kMarkerCol, i == selected_ ? ">" : " ", shell_.colour(ColourItem::Entries));
  }

  void drawItems() {
    for (size_t i = 0; i < kColourCount; ++i) drawItem(i);
  }

  void moveSelection(size_t to) {
    size_t from = selected_;
    // Set before either redraw, because drawItem compares with it: the old row loses its ">" and
    // the new one gains it.
    selected_ = to;
    drawItem(from);
    drawItem(to);
  }

  void nextForeground() {
    uint8_t& c = working_[selected_];
    // Works on the low four bits alone, so 0x1F goes to 0x10 without carrying into the background.
    // Under Monochrome 2 to 7 become 7 and 10 to 15 become 15, giving the cycle 0, 1, 7, 8, 9, 15.
    uint8_t fg = uint8_t((c + 1) & 0x0F);
    if (monochrome() && (fg & 7) >= 2) fg |= 7;
    c = uint8_t((c & 0xF0) | fg);
    drawItem(selected_);
  }

  void nextBackground() {
    uint8_t& c = working_[selected_];
    // The background is the high four bits; 0xF7 wraps to 0x07. Outside Monochrome, DosScreen
    // keeps the top bit clear, so 0x77 also goes to 0x07.
    c = uint8_t(c + 16);
    if (selected_ == size_t(ColourItem::DosScreen)) c &= 0x7F;
    if (monochrome()) {
      // Leaves two backgrounds: 0x87 steps to 0x97 and is raised to 0xF7, which steps to 0x07 and
      // becomes 0x87.
      c |= 0x80;
      if (c & 0x70) c |= 0x70;
    }
    drawItem(selected_);
  }

  void nextScheme() {
    size_t next = (schemeIndex(shell_.settings.colourScheme()) + 1) % kColourSchemes.size();
    shell_.settings.setColourScheme(kColourSchemes[next].letter);
    drawSchemeName();
    // Refers to the settings' own colours, so the copies below change them and loadWorking then
    // reads the new values.
    auto cur = shell_.settings.colours();
    // The user's set comes from the settings, where u stores it, not from the scheme table.
    if (next == settings::kUserSetScheme) {
      auto user = shell_.settings.userColours();
      std::copy(user.begin(), user.end(), cur.begin());
    } else {
      std::copy(kColourSchemes[next].colours.begin(), kColourSchemes[next].colours.end(), cur.begin());
    }
    // Replaces edits not yet stored with u or s, and moves the selection back to the first item.
    loadWorking();
    drawItems();
  }

  Shell& shell_;
  const int shift_;
  settings::ColourSet working_{};
  size_t selected_ = 0;
};

}  // namespace

ColourSetupResult colourSetup(Shell& shell) { return ColourScreen(shell).run(); }

}  // namespace core
