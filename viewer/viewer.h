// One file on screen: the view position, the moves, find and find-next, and the key loop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/input/keys.h"
#include "viewer/byte_source.h"
#include "viewer/file_index.h"
#include "viewer/line_reader.h"
#include "viewer/text_search.h"
#include "viewer/viewer_settings.h"

namespace viewer {

struct ViewOptions {
  uint32_t indexBlock = FileIndex::kDefaultBlock;
  uint32_t searchBlock = TextSearch::kDefaultBlock;
  uint32_t lineBuffer = LineReader::kDefaultBuffer;
};

class Viewer {
 public:
  static constexpr int kHitRow = 5;  // a hit is shown on the sixth text row

  // Draws into screen::video(), which must have textRows + 2 rows.
  Viewer(ByteSource& file, std::string title, const ViewerColours& colours, int textRows,
         ViewOptions options = {});

  // Clears the text area and draws the whole screen.
  void start();
  // Acts on one key; false for a key that ends the viewer (Q or Esc).
  bool handleKey(const input::KeyEvent& k);
  // start(), then keys and the mouse wheel until Q or Esc.
  void run();

  uint32_t page() const { return page_; }
  uint32_t lineIndex() const { return line_; }
  uint64_t topLine() const { return uint64_t{page_} * static_cast<uint32_t>(n_) + line_; }
  uint32_t horizontalOffset() const { return hoff_; }
  const std::string& searchString() const { return search_; }
  FileIndex& index() { return index_; }

  // The moves, as the keys call them.
  void down();
  void up();
  void pageDown();
  void pageUp();
  void home();
  void end();
  void left();
  void right();
  void find();
  void findNext();
  // Wheel notches (negative: up): three lines each.
  void wheel(int notches);

 private:
  void drawScreen();
  void drawCommandLine();
  // Draws line `lineNo` of the file (blank past the end) on text row `row` (1..N).
  void drawLineOnRow(uint64_t lineNo, int row);
  void drawLine(const Line& line, uint64_t lineNo, int row);
  void setTopLine(uint64_t lineNo);
  void runSearch(uint64_t from);
  void showHit(uint64_t offset);

  std::string title_;
  ViewerColours colours_;
  int n_;
  FileIndex index_;
  LineReader reader_;
  TextSearch searcher_;

  uint32_t page_ = 0;
  uint32_t line_ = 0;
  uint32_t hoff_ = 0;
  // The line index Page Down kept while a short last page shows its last line on top;
  // Page Up goes back with it.
  std::optional<uint32_t> keptLine_;

  std::string search_;       // kept between searches
  bool searched_ = false;    // a string has been searched for
  uint64_t lastHit_ = 0;
  bool hitShown_ = false;
  uint64_t hitLine_ = 0;
};

}  // namespace viewer
