// The viewer's moves and searches over the lazy page table, and its key table.
#include "viewer/viewer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/timer.h"
#include "platform/kit/line_editor.h"
#include "platform/screen/display.h"
#include "platform/text/trim.h"
#include "viewer/view_screen.h"

namespace viewer {

namespace {

// Keeps the view's top as a page number and a line within that page, and turns keys and wheel
// notches into changes of the two. handleKey finds the key's member function in kKeys; a move
// forward asks index_ whether its target exists before the position changes. Up and Down scroll
// the screen and draw one new row, the other moves redraw it all: reader_ seeks to the page's
// start and skips line_ lines. A search hands its blocks to index_, and showHit turns the offset
// found into a position. Between keys, run() lets the page table grow.
struct KeyBinding {
  input::KeyCode code;
  void (Viewer::*action)();
};

constexpr std::array kKeys{
    KeyBinding{input::key::Up, &Viewer::up},
    KeyBinding{input::key::Down, &Viewer::down},
    KeyBinding{input::key::PgUp, &Viewer::pageUp},
    KeyBinding{input::key::PgDn, &Viewer::pageDown},
    KeyBinding{input::key::Left, &Viewer::left},
    KeyBinding{input::key::Right, &Viewer::right},
    KeyBinding{input::key::Home, &Viewer::home},
    KeyBinding{input::key::End, &Viewer::end},
    KeyBinding{'F', &Viewer::find},
    KeyBinding{'f', &Viewer::find},
    KeyBinding{'A', &Viewer::findNext},
    KeyBinding{'a', &Viewer::findNext},
    KeyBinding{input::extended(0x1E), &Viewer::findNext},  // Alt+A
};

bool isQuitKey(input::KeyCode c) { return c == 'Q' || c == 'q' || c == input::key::Esc; }

// Lines a wheel notch scrolls, as other pagers do.
constexpr int kWheelLines = 3;

// How long the viewer stays idle after its first page.
constexpr int kFirstPageRestMs = 2;

// Right has no limit; this only keeps the counter from wrapping.
constexpr uint32_t kMaxHorizontalOffset = UINT32_MAX - 8;

}  // namespace

// reader_ takes its end from index_, so index_ has to stay declared before reader_ in the class:
// members are built in that order.
Viewer::Viewer(ByteSource& file, std::string title, const ViewerColours& colours, int textRows,
               ViewOptions options)
    : title_(std::move(title)),
      colours_(colours),
      n_(textRows),
      index_(file, textRows, options.indexBlock),
      reader_(file, index_.end(), options.lineBuffer),
      searcher_(file, options.searchBlock) {}

void Viewer::start() {
  screen::Screen& s = screen::video();
  s.setCursorShape(screen::CursorShape::Hidden);
  s.setBlink(false);
  s.fill({1, 0, n_, screen::kColumns - 1}, ' ', colours_.text);
  drawScreen();
}

void Viewer::run() {
  start();
  screen::present();
  // The terminal gets the first page before the page table is built: a pseudo-terminal
  // hands output on from a kernel worker, which a busy viewer could hold off for
  // milliseconds. A key ends the rest.
  for (int ms = 0; ms < kFirstPageRestMs && !input::keyAvailable(); ++ms) input::waitMs(1);
  for (;;) {
    // While nothing comes, the page table grows, so that End and a search find it built.
    screen::present();
    int notches = 0;
    // A waiting key goes before the wheel, and both are looked at again after each indexing step,
    // so a long file does not hold up input. The loop sleeps in waitEvent() once indexMore()
    // returns false.
    while (!input::keyAvailable() && (notches = input::mouseWheel()) == 0) {
      if (!index_.indexMore()) input::waitEvent();
    }
    if (notches != 0) {
      wheel(notches);
      continue;
    }
    if (!handleKey(input::readKey())) return;
  }
}

bool Viewer::handleKey(const input::KeyEvent& k) {
  if (isQuitKey(k.code)) return false;
  for (const KeyBinding& b : kKeys)
    if (b.code == k.code) {
      (this->*b.action)();
      break;
    }
  return true;
}

// Goes line by line through up() and down(), which stop by themselves at the first and last line.
// Two notches up, -2, make six calls of up().
void Viewer::wheel(int notches) {
  const int lines = kWheelLines * std::abs(notches);
  for (int i = 0; i < lines; ++i) {
    if (notches < 0)
      up();
    else
      down();
  }
}

// ---- drawing

void Viewer::drawCommandLine() {
  drawStatusRow(screen::video(), n_ + 1, kCommandLine, colours_.status);
}

// The hit is known by its line number, not its row, so the colour moves with the line when the
// view scrolls.
void Viewer::drawLine(const Line& line, uint64_t lineNo, int row) {
  bool hit = hitShown_ && lineNo == hitLine_;
  drawTextRow(screen::video(), row, line.text, hit ? colours_.find : colours_.text);
}

void Viewer::drawScreen() {
  screen::Screen& s = screen::video();
  s.fill({1, 0, n_, screen::kColumns - 1}, ' ', colours_.text);
  drawStatusRow(s, 0, title_, colours_.status);
  drawCommandLine();
  if (!index_.hasPage(page_)) return;
  reader_.seek(index_.pageStart(page_));
  if (!reader_.skipLines(line_)) return;
  Line line;
  for (int row = 1; row <= n_; ++row) {
    if (!reader_.next(line, hoff_, screen::kColumns)) break;
    drawLine(line, topLine() + static_cast<uint64_t>(row - 1), row);
  }
}

void Viewer::drawLineOnRow(uint64_t lineNo, int row) {
  const uint64_t n = static_cast<uint32_t>(n_);
  Line line;
  if (!index_.hasLine(lineNo)) return;  // the scroll left the row blank
  reader_.seek(index_.pageStart(static_cast<uint32_t>(lineNo / n)));
  if (reader_.skipLines(static_cast<uint32_t>(lineNo % n)) &&
      reader_.next(line, hoff_, screen::kColumns))
    drawLine(line, lineNo, row);
}

void Viewer::setTopLine(uint64_t lineNo) {
  const uint64_t n = static_cast<uint32_t>(n_);
  keptLine_.reset();
  page_ = static_cast<uint32_t>(lineNo / n);
  line_ = static_cast<uint32_t>(lineNo % n);
}

// ---- moves

void Viewer::down() {
  if (!index_.hasLine(topLine() + 1)) return;  // the last line is at the top, or no lines
  screen::video().scrollUp({1, 0, n_, screen::kColumns - 1}, colours_.text);
  setTopLine(topLine() + 1);
  drawLineOnRow(topLine() + static_cast<uint32_t>(n_ - 1), n_);
}

void Viewer::up() {
  if (topLine() == 0) return;
  screen::video().scrollDown({1, 0, n_, screen::kColumns - 1}, colours_.text);
  setTopLine(topLine() - 1);
  drawLineOnRow(topLine(), 1);
}

void Viewer::pageDown() {
  if (!index_.hasPage(page_ + 1)) return;
  ++page_;
  // Keeping the line index could put the top past the last line of a short last page.
  if (!index_.hasLine(topLine())) {
    const uint32_t kept = line_;
    setTopLine(index_.lineCount() - 1);
    keptLine_ = kept;
  }
  drawScreen();
}

void Viewer::pageUp() {
  if (keptLine_) {
    line_ = *keptLine_;
    keptLine_.reset();
  }
  if (page_ == 0) {
    if (line_ == 0) return;
    line_ = 0;
  } else {
    --page_;
  }
  drawScreen();
}

void Viewer::home() {
  keptLine_.reset();
  page_ = line_ = hoff_ = 0;
  drawScreen();
}

void Viewer::end() {
  keptLine_.reset();
  page_ = index_.lastPage();
  line_ = 0;
  drawScreen();
}

void Viewer::left() {
  if (hoff_ == 0) return;
  // hoff_ changes in steps of 8 from 0, so it cannot drop below zero here.
  hoff_ -= 8;
  drawScreen();
}

void Viewer::right() {
  if (hoff_ < kMaxHorizontalOffset) hoff_ += 8;
  drawScreen();
}

// ---- find

void Viewer::find() {
  screen::Screen& s = screen::video();
  const int row = n_ + 1;
  drawStatusRow(s, row, kSearchPrompt, colours_.status, kSearchPromptWidth);
  // The editor works on a copy, so Esc leaves the previous string as it was.
  std::string text = search_;
  kit::LineEditOptions opt;
  opt.row = row;
  opt.col = kSearchFieldColumn;
  opt.visibleWidth = kSearchFieldWidth;
  opt.maxLength = kSearchFieldWidth;
  opt.attr = colours_.status;
  input::KeyCode ended = kit::editLine(text, opt);
  s.setCursorShape(screen::CursorShape::Hidden);
  drawCommandLine();
  if (ended == input::key::Esc) return;
  search_ = text;
  runSearch(0);
}

void Viewer::findNext() {
  if (!searched_) return;
  // Resumes behind the whole hit, so overlapping ones are skipped: after "aa" at offset 0 the
  // search goes on from 2. A search that finds nothing leaves lastHit_ alone.
  runSearch(std::min<uint64_t>(lastHit_ + search_.size(), index_.end()));
}

void Viewer::runSearch(uint64_t from) {
  search_ = text::trimRight(search_);
  if (search_.empty()) return;
  searched_ = true;
  if (auto hit = searcher_.find(search_, from, index_.end(), &index_)) {
    showHit(*hit);
    return;
  }
  // The view stays where it is and just the hit colour goes. A failed read or a lack of memory
  // also ends here, since find() returns nullopt for them too.
  if (hitShown_) {
    hitShown_ = false;
    drawScreen();
  }
  drawStatusRow(screen::video(), n_ + 1, kNotFound, colours_.status);
  // Holds the message until a key comes; that key is used up and not acted on.
  input::readKey();
  drawCommandLine();
}

void Viewer::showHit(uint64_t offset) {
  lastHit_ = offset;
  hitShown_ = true;
  keptLine_.reset();
  page_ = index_.pageOfOffset(offset);
  reader_.seek(index_.pageStart(page_));
  // Counts the page's lines that end at or before the hit, which gives the hit's line within the
  // page.
  uint32_t k = 0;
  Line line;
  while (reader_.next(line) && line.next <= offset) ++k;
  hitLine_ = uint64_t{page_} * static_cast<uint32_t>(n_) + k;
  line_ = k > kHitRow ? k - kHitRow : 0;
  drawScreen();
}

}  // namespace viewer
