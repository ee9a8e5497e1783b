// keytest: shows the CP437 chart in every colour pair and the code of each key and mouse event.
#include <cstdio>
#include <deque>
#include <string>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/timer.h"
#include "platform/pc/terminal_console.h"
#include "platform/screen/display.h"

namespace {

constexpr uint8_t kTextAttr = 0x07;
constexpr uint8_t kTitleAttr = 0x1F;
constexpr int kChartTop = 2;     // rows 2-17: high nibble 0-F
constexpr int kGlyphLeft = 4;    // glyphs in light grey, a blank between them
constexpr int kColourLeft = 44;  // the same glyphs, each in the pair background = high, foreground = low
constexpr int kLogTop = 19;      // newest event first
constexpr int kLogRows = 5;
constexpr int kRuleRow = 24;

const char kHex[] = "0123456789ABCDEF";

std::string hex(unsigned v, int digits) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%0*X", digits, v);
  return buf;
}

void drawChart(screen::Screen& v) {
  v.clear(kTextAttr);
  v.setBlink(false);  // bit 7 is a bright background here, so all 256 pairs show
  v.write(0, 0, " keytest: press keys, click or drag the mouse" + std::string(35, ' '), kTitleAttr);
  for (int c = 0; c < 16; ++c) {
    v.write(1, kGlyphLeft + 2 * c, std::string(1, kHex[c]), kTextAttr);
    v.write(1, kColourLeft + 2 * c, std::string(1, kHex[c]), kTextAttr);
  }
  for (int r = 0; r < 16; ++r) {
    int row = kChartTop + r;
    v.write(row, kGlyphLeft - 2, std::string(1, kHex[r]), kTextAttr);
    v.write(row, kColourLeft - 2, std::string(1, kHex[r]), kTextAttr);
    for (int c = 0; c < 16; ++c) {
      uint8_t b = static_cast<uint8_t>(r * 16 + c);
      v.putCell(row, kGlyphLeft + 2 * c, {b, kTextAttr});
      v.putCell(row, kColourLeft + 2 * c, {b, b});
      v.putCell(row, kColourLeft + 2 * c + 1, {' ', b});
    }
  }
  v.write(kRuleRow, 0, "Press Esc twice or q twice to quit.", kTextAttr);
}

void showLog(screen::Screen& v, const std::deque<std::string>& log) {
  for (int i = 0; i < kLogRows; ++i) {
    std::string line = i < static_cast<int>(log.size()) ? log[i] : "";
    line.resize(screen::kColumns, ' ');
    v.write(kLogTop + i, 0, line, i == 0 ? 0x0F : kTextAttr);
  }
}

std::string keyLine(const input::KeyEvent& k) {
  return "key " + hex(k.code, 4) + " scan " + hex(input::scanCodeOf(k.code), 2) + " shift " + hex(k.shift, 2);
}

// What the driver counted since the last look, as words.
std::string mouseLine() {
  input::MouseStatus s = input::mouseStatus();
  std::string line = "mouse x " + std::to_string(s.x) + " y " + std::to_string(s.y) + " col " +
                     std::to_string(s.x / 8) + " row " + std::to_string(s.y / 8) + " buttons " +
                     hex(s.buttons, 2);
  static constexpr struct {
    uint8_t bit;
    const char* name;
  } kButtons[] = {{input::kMouseLeft, "left"}, {input::kMouseRight, "right"}, {input::kMouseMiddle, "middle"}};
  for (const auto& b : kButtons) {
    if (input::mousePresses(b.bit) > 0) line += std::string(" ") + b.name + " press";
    if (input::mouseReleases(b.bit) > 0) line += std::string(" ") + b.name + " release";
  }
  return line;
}

void addLine(std::deque<std::string>& log, std::string line) {
  log.push_front(std::move(line));
  if (log.size() > kLogRows) log.pop_back();
}

}  // namespace

int main() {
  if (!pc::startTerminalConsole()) {
    std::fprintf(stderr, "keytest: no terminal to test\n");
    return 1;
  }
  screen::Screen& v = screen::video();
  drawChart(v);
  v.setCursorShape(screen::CursorShape::Hidden);
  std::deque<std::string> log;
  if (input::mouseReset()) {
    input::mouseShow();
  } else {
    addLine(log, "no mouse driver");
  }
  showLog(v, log);
  input::KeyCode last = 0;
  bool quit = false;
  while (!quit) {
    input::WaitResult r = input::waitEvent();
    bool added = false;
    if (r == input::WaitResult::Mouse) {
      addLine(log, mouseLine());
      added = true;
    }
    // A key can come in on a tick too (a lone Esc once its wait is over, or one that
    // arrived while the tick ran): it is shown all the same.
    while (!quit && input::keyAvailable()) {
      input::KeyEvent k = input::readKey();
      addLine(log, keyLine(k));
      added = true;
      bool quitKey = k.code == input::key::Esc || k.code == 'q';
      quit = quitKey && k.code == last;
      last = quitKey ? k.code : 0;
    }
    if (added) showLog(v, log);
  }
  input::mouseHide();
  pc::stopTerminalConsole();
  return 0;
}
