// Fuzz target: any bytes as a viewed file: page table, line reading and search agree.
#include <cstddef>
#include <cstdint>
#include <string>

#include "viewer/file_index.h"
#include "viewer/line_reader.h"
#include "viewer/text_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int n = 1 + data[0] % 50;
  const uint32_t block = 1 + data[1] * 7u;
  const size_t needleLen = data[2] % 8;
  std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
  std::string needle = text.substr(0, needleLen);
  viewer::MemorySource src(text);
  viewer::FileIndex index(src, n, block);
  uint32_t lines = index.lineCount();
  // Reading every page from its start gives exactly its lines, and the pages tile the text.
  viewer::LineReader reader(src, index.end(), block + 1);
  uint32_t counted = 0;
  for (uint32_t p = 0; p <= index.lastPage(); ++p) {
    reader.seek(index.pageStart(p));
    viewer::Line line;
    for (uint32_t k = 0; k < index.linesInPage(p); ++k) {
      if (!reader.next(line, 0, 80)) __builtin_trap();
      ++counted;
    }
    if (p < index.lastPage() && reader.position() != index.pageStart(p + 1)) __builtin_trap();
  }
  if (counted != lines) __builtin_trap();
  viewer::TextSearch search(src, block);
  if (auto hit = search.find(needle, 0, index.end())) {
    if (index.pageOfOffset(*hit) > index.lastPage()) __builtin_trap();
    if (viewer::findFolded(text.substr(*hit, needle.size()), needle) != 0u) __builtin_trap();
  }
  return 0;
}
