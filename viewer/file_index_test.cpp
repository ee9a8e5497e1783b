// Tests of the lazy page table: line ends of all kinds, ^Z, block edges, laziness.
#include "viewer/file_index.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <string>
#include <vector>

#include "viewer/line_reader.h"
#include "viewer/text_search.h"

namespace viewer {
namespace {

// One row of the table: a text, the page size n, and the table it must give. `pages` holds the
// start offset of every expected page, `lines` the line count, and `end` the size less a ^Z that
// is the last byte.
struct IndexCase {
  const char* name;
  std::string text;
  int n;
  // Never empty: the index puts in page 0 before it looks at any line, so even a text without
  // lines expects {0}.
  std::vector<uint32_t> pages;
  uint32_t lines;
  uint32_t end;
};

const std::vector<IndexCase>& indexCases() {
  // Worked row: "mixed, empty lines" has lines at 0, 3, 4, 6 and 7, so pages of 2 start at 0, 4
  // and 7. A line end that closes the text starts no further line, which is why "CR LF" has 3
  // lines and not 4.
  static const std::vector<IndexCase> cases = {
      {"empty", "", 2, {0}, 0, 0},
      {"only ^Z", "\x1A", 2, {0}, 0, 0},
      {"CR LF", "a\r\nb\r\nc\r\n", 2, {0, 6}, 3, 9},
      {"CR LF, last line open", "a\r\nb\r\nc", 2, {0, 6}, 3, 7},
      {"LF", "a\nb\nc\n", 2, {0, 4}, 3, 6},
      {"CR", "a\rb\rc\r", 2, {0, 4}, 3, 6},
      {"mixed, empty lines", "a\r\n\nb\r\rc", 2, {0, 4, 7}, 5, 8},
      {"one empty line", "\r\n", 1, {0}, 1, 2},
      {"LF CR is two ends", "a\n\rb", 1, {0, 2, 3}, 3, 4},
      {"^Z at the end is no text", "a\r\nb\r\n\x1A", 1, {0, 3}, 2, 6},
      {"^Z inside is text", "a\x1A" "b\r\n", 1, {0}, 1, 5},
      {"exactly N lines", "1\n2\n3\n", 3, {0}, 3, 6},
      {"N + 1 lines", "1\n2\n3\n4", 3, {0, 6}, 4, 7},
  };
  return cases;
}

TEST(FileIndex, PagesAndLinesWhateverTheBlockSize) {
  for (const IndexCase& c : indexCases()) {
    // Block 1 parts every CR from its LF, so the pending CR must be carried from one scan to the
    // next; 1 << 20 takes each text in a single scan. These texts are all shorter than 64 bytes,
    // so they exercise the tail scan and not the 64-byte loop.
    for (uint32_t block : {1u, 2u, 3u, 5u, 1u << 20}) {
      SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(block));
      MemorySource src(c.text);
      FileIndex index(src, c.n, block);
      EXPECT_EQ(index.end(), c.end);
      EXPECT_EQ(index.lineCount(), c.lines);
      EXPECT_EQ(index.lastPage() + 1, c.pages.size());
      std::vector<uint32_t> pages;
      for (uint32_t p = 0; index.hasPage(p); ++p) pages.push_back(index.pageStart(p));
      EXPECT_EQ(pages, c.pages);
      EXPECT_FALSE(index.readFailed());
    }
  }
}

// Line starts by the rules, one byte at a time.
std::vector<uint32_t> naiveLineStarts(const std::string& text) {
  size_t end = text.size();
  // Just one ^Z is dropped; any before it stays text, as in the index.
  if (end > 0 && text[end - 1] == '\x1A') --end;
  std::vector<uint32_t> starts;
  if (end > 0) starts.push_back(0);
  for (size_t i = 0; i < end; ++i) {
    size_t next = i + 1;
    if (text[i] == '\r' && next < end && text[next] == '\n') ++next;
    else if (text[i] != '\r' && text[i] != '\n') continue;
    // An end that closes the text starts no line, the same rule as in lineStartsAt.
    if (next < end) starts.push_back(static_cast<uint32_t>(next));
    // The loop's ++i then lands on `next`. Without this the LF of a CR LF would count as a second
    // end: in "a\r\nb" the CR at 1 gives the start 3, and i goes on from 3, not 2.
    i = next - 1;
  }
  return starts;
}

TEST(FileIndex, AgreesWithTheRulesOnRandomText) {
  // A fixed seed gives the same texts on every run, so a failing round can be repeated.
  std::mt19937 rng(11);
  const char alphabet[] = {'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', '\r', '\n', '\x1A', '\0'};
  for (int round = 0; round < 400; ++round) {
    std::string text;
    size_t len = rng() % 600;
    // Long runs without line ends now and then, so whole 64-byte stretches are counted.
    bool sparse = round % 3 == 0;
    // In a sparse round about 39 of 40 bytes are 'a' outright and the rest come from the alphabet,
    // where 2 of 12 are line ends: roughly one end in 240 bytes.
    for (size_t i = 0; i < len; ++i)
      text += sparse && rng() % 40 ? 'a' : alphabet[rng() % sizeof alphabet];
    std::vector<uint32_t> starts = naiveLineStarts(text);
    int n = 1 + static_cast<int>(rng() % 30);
    // Sizes around the 64-byte stretch: 63 leaves everything to scanTail, 64 can fill one stretch
    // exactly, 65 leaves a byte over, and 200 makes three stretches and a tail.
    for (uint32_t block : {1u, 63u, 64u, 65u, 200u, 1u << 20}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", block " + std::to_string(block));
      MemorySource src(text);
      FileIndex index(src, n, block);
      ASSERT_EQ(index.lineCount(), starts.size());
      for (uint32_t p = 0; index.hasPage(p); ++p)
        ASSERT_EQ(index.pageStart(p), starts[p * static_cast<uint32_t>(n)]) << p;
      // Rounded up, since a partly filled page counts: 61 lines in pages of 30 give (61 + 29) / 30
      // = 3.
      ASSERT_EQ(index.knownPages(), starts.empty() ? 1u : (starts.size() + n - 1) / n);
    }
  }
}

TEST(FileIndex, LinesOfEachPageAndWhichLinesExist) {
  MemorySource src("1\n2\n3\n4\n5");  // pages of 2: 2, 2, 1 lines
  FileIndex index(src, 2);
  EXPECT_EQ(index.linesInPage(0), 2u);
  EXPECT_EQ(index.linesInPage(2), 1u);
  EXPECT_EQ(index.linesInPage(3), 0u);
  EXPECT_TRUE(index.hasLine(4));
  EXPECT_FALSE(index.hasLine(5));
}

TEST(FileIndex, PageOfOffsetIsTheLastPageStartingAtOrBefore) {
  MemorySource src("aa\nbb\ncc\ndd\nee\n");  // pages of 2 start at 0, 6, 12
  FileIndex index(src, 2, 4);
  struct {
    uint32_t offset;
    uint32_t page;
  } const cases[] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {14, 2}};
  // The offsets rise, so the table grows from case to case: for offset 5 the blocks of 4 must be
  // read up to 8, which also finds the page at 6.
  for (const auto& c : cases) EXPECT_EQ(index.pageOfOffset(c.offset), c.page) << c.offset;
}

std::string manyLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(FileIndex, OpeningReadsOnlyTheFirstBlock) {
  MemorySource src(manyLines(200000));
  FileIndex index(src, 23, 4096);
  ASSERT_TRUE(index.hasPage(1));
  EXPECT_EQ(src.reads(), 2);  // the last byte (for ^Z) and one block
  EXPECT_FALSE(index.complete());
  EXPECT_EQ(index.lineCount(), 200000u);
  // 8695 full pages hold 199985 lines, and the 15 left over make page 8695, counted from 0. The
  // plain division works only because 23 does not divide 200000.
  EXPECT_EQ(index.lastPage(), 200000u / 23);  // far more than 400 pages
}

TEST(FileIndex, BytesFedBySomeoneElseAreNotReadAgain) {
  std::string text = manyLines(5000);
  MemorySource src(text);
  FileIndex index(src, 23, 1000);
  // Blocks that overlap, as the search reads them, including one before the frontier.
  for (uint32_t pos = 0; pos < text.size(); pos += 900)
    index.feed(pos, text.data() + pos,
               static_cast<uint32_t>(std::min<size_t>(1000, text.size() - pos)));
  // Taken after the feeding, so an equal count below shows that lineCount() had nothing left to
  // read.
  int before = src.reads();
  EXPECT_TRUE(index.complete());
  EXPECT_EQ(index.lineCount(), 5000u);
  EXPECT_EQ(src.reads(), before);
  MemorySource fresh(text);
  FileIndex reference(fresh, 23, 1000);
  for (uint32_t p = 0; p <= reference.lastPage(); ++p)
    ASSERT_EQ(index.pageStart(p), reference.pageStart(p)) << p;
}

// Reads fail from a given offset on, as on a damaged medium.
class FailingSource : public MemorySource {
 public:
  FailingSource(std::string text, uint32_t failFrom)
      : MemorySource(std::move(text)), failFrom_(failFrom) {}
  // A read that would reach past failFrom_ fails whole, without a partial result. The last byte is
  // exempt, so that the index's constructor can look for ^Z and the failure comes later, while
  // indexing.
  bool readAt(uint64_t offset, char* buf, uint32_t count, uint32_t& done) override {
    if (offset + count > failFrom_ && offset < size() - 1) {
      done = 0;
      return false;
    }
    return MemorySource::readAt(offset, buf, count, done);
  }

 private:
  uint32_t failFrom_;
};

// Reports runs of zeros as holes, in whole 64-byte blocks as a host file system would.
class HoleySource : public MemorySource {
 public:
  // The base is initialized first and takes a copy; only then is the text moved into text_.
  explicit HoleySource(std::string text) : MemorySource(text), text_(std::move(text)) {}
  // Rounds down to a block start but never below `offset`: with data at 300, asking from 100 gives
  // 256, and asking from 270 gives 270, no hole. Zeros up to the end give size().
  uint64_t dataFrom(uint64_t offset) override {
    const size_t data = text_.find_first_not_of('\0', offset);
    if (data == std::string::npos) return size();
    return std::max<uint64_t>(offset, data / 64 * 64);
  }

 private:
  std::string text_;
};

TEST(FileIndex, HolesPassedOverGiveTheSameTableLinesAndHits) {
  std::mt19937 rng(7);
  const char* pieces[] = {"abc", "\r\n", "\r", "\n", "x\r", "needle", "\t"};
  // As long as one index block below and four of HoleySource's blocks, so it can be passed over
  // whole.
  const std::string hole(256, '\0');
  // A CR as the last byte of an index block, then a hole: the CR ends its line there.
  std::vector<std::string> texts = {std::string(255, 'a') + "\r" + hole + "b\r\n",
                                    std::string(255, 'a') + "\r" + hole,
                                    hole + "NEEDLE\r\n" + hole + hole + "needle"};
  for (int round = 0; round < 20; ++round) {
    std::string text;
    while (text.size() < 20000) {
      if (rng() % 4 == 0)
        text.append(rng() % 700, '\0');  // a CR or a CR LF's halves may meet a hole
      else
        text += pieces[rng() % std::size(pieces)];
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size());
    MemorySource plain(text);
    HoleySource holey(text);
    FileIndex a(plain, 5, 256), b(holey, 5, 256);
    ASSERT_EQ(a.lineCount(), b.lineCount());
    ASSERT_EQ(a.lastPage(), b.lastPage());
    for (uint32_t p = 0; p <= a.lastPage(); ++p) ASSERT_EQ(a.pageStart(p), b.pageStart(p)) << p;
    LineReader ra(plain, a.end(), 128), rb(holey, b.end(), 128);
    Line la, lb;
    // With 80 bytes kept, the skips move the shown window along the line, so it can begin or end
    // inside a hole and the zeros must be clipped like other bytes.
    for (uint64_t skip : {0u, 3u, 200u}) {
      ra.seek(0);
      rb.seek(0);
      while (ra.next(la, skip, 80)) {
        ASSERT_TRUE(rb.next(lb, skip, 80));
        ASSERT_EQ(la.start, lb.start);
        ASSERT_EQ(la.next, lb.next);
        ASSERT_EQ(la.text, lb.text);
      }
      // The loop stops when the plain reader ends; this makes sure the other has no lines left
      // over.
      ASSERT_FALSE(rb.next(lb, skip, 80));
    }
    TextSearch sa(plain, 300), sb(holey, 300);
    for (uint64_t from = 0;;) {
      const auto hit = sa.find("NEEDLE", from, a.end());
      ASSERT_EQ(sb.find("NEEDLE", from, b.end()), hit);
      if (!hit) break;
      // One past the hit, or the same hit would be found forever.
      from = *hit + 1;
    }
  }
}

TEST(FileIndex, AReadErrorEndsTheTextWhereItHappened) {
  // The block at 4096 would reach 5120, past 5000, so its read fails and the text ends at 4096,
  // with the lines counted before it kept.
  FailingSource src(manyLines(1000), 5000);
  FileIndex index(src, 23, 1024);
  uint32_t lines = index.lineCount();
  EXPECT_TRUE(index.readFailed());
  EXPECT_GT(lines, 0u);
  EXPECT_LT(lines, 1000u);
  EXPECT_LE(index.end(), 5000u);
}

}  // namespace
}  // namespace viewer
