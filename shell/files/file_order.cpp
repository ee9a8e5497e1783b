// The orders of the file window: key bytes of the FileEntry, direction, label.
#include "shell/files/file_order.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/text/letter_case.h"

namespace files {

namespace {

using CompareImage = std::array<uint8_t, sizeof(FileEntry)>;

constexpr size_t kSizeTextAt = offsetof(FileEntry, sizeText);
constexpr size_t kSizeBytesAt = offsetof(FileEntry, sizeBytes);

// The bytes an order compares. Letters fold only in the name and extension: the date
// bytes are numbers, and a year byte may lie in the range of the lower-case letters. The
// size text compares as the size it stands for, most significant byte first, a directory
// as 0 and a file as its size + 1, so directories still come before every file; the size
// kept beside it compares as the blanks it once was.
CompareImage compareImage(const FileEntry& e) {
  CompareImage img;
  std::memcpy(img.data(), &e, sizeof e);
  for (size_t i = 0; i < 12; ++i) img[i] = static_cast<uint8_t>(text::upper(static_cast<char>(img[i])));
  const uint64_t size = e.size();
  const uint64_t key = e.isDirectory() ? 0 : size == UINT64_MAX ? size : size + 1;
  for (size_t i = 0; i < sizeof e.sizeText; ++i) img[kSizeTextAt + i] = static_cast<uint8_t>(key >> (8 * (7 - i)));
  std::memset(img.data() + kSizeBytesAt, ' ', sizeof e.sizeBytes);
  return img;
}

int compareRange(const CompareImage& a, const CompareImage& b, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

}  // namespace

std::string_view orderLabel(uint16_t labelOffset) {
  if (labelOffset > kOrderLabels.size() - 4) labelOffset = 0;
  return kOrderLabels.substr(labelOffset, 4);
}

bool entryBefore(const FileEntry& a, const FileEntry& b, const OrderKey& order) {
  const size_t from = std::min<size_t>(order.offset, sizeof(FileEntry));
  const size_t to = std::min<size_t>(from + order.length, sizeof(FileEntry));
  const CompareImage x = compareImage(a), y = compareImage(b);
  int c = compareRange(x, y, from, to);
  if (c == 0) c = compareRange(x, y, 0, from);
  return order.direction == 'D' ? c > 0 : c < 0;
}

namespace {

bool standardOrder(const OrderKey& order) {
  return std::any_of(kOrderChoices.begin(), kOrderChoices.end(), [&order](const OrderChoice& c) {
    return c.order.direction == order.direction && c.order.offset == order.offset &&
           c.order.length == order.length;
  });
}

// Each entry's comparison bytes laid out once (the key, then the bytes in front of it,
// letters folded) so that the sort compares them with memcmp.
struct KeyImage {
  uint8_t bytes[sizeof(FileEntry)];
  uint16_t index;
};

void sortByKeyImage(FileEntry* first, FileEntry* last, const OrderKey& order) {
  const size_t from = std::min<size_t>(order.offset, sizeof(FileEntry));
  const size_t to = std::min<size_t>(from + order.length, sizeof(FileEntry));
  const size_t length = to;  // key bytes and the bytes in front of it
  const size_t count = static_cast<size_t>(last - first);
  std::vector<KeyImage> images(count);
  for (size_t n = 0; n < count; ++n) {
    const CompareImage img = compareImage(first[n]);
    size_t k = 0;
    for (size_t i = from; i < to; ++i) images[n].bytes[k++] = img[i];
    for (size_t i = 0; i < from; ++i) images[n].bytes[k++] = img[i];
    images[n].index = static_cast<uint16_t>(n);
  }
  // The first 16 bytes of each image as two big-endian numbers, which compare as memcmp
  // does; the rest of a longer image is compared only where those tie.
  struct SortKey {
    uint64_t high = 0, low = 0;
    uint16_t index = 0;
  };
  std::vector<SortKey> keys(count);
  for (size_t n = 0; n < count; ++n) {
    for (size_t i = 0; i < 16 && i < length; ++i)
      (i < 8 ? keys[n].high : keys[n].low) |= uint64_t{images[n].bytes[i]} << (8 * (7 - i % 8));
    keys[n].index = images[n].index;
  }
  const bool descending = order.direction == 'D';
  std::sort(keys.begin(), keys.end(), [&images, length, descending](const SortKey& a, const SortKey& b) {
    int c = a.high != b.high ? (a.high < b.high ? -1 : 1) : a.low != b.low ? (a.low < b.low ? -1 : 1) : 0;
    if (c == 0 && length > 16) c = std::memcmp(images[a.index].bytes + 16, images[b.index].bytes + 16, length - 16);
    return descending ? c > 0 : c < 0;
  });
  std::vector<FileEntry> sorted(count);
  for (size_t n = 0; n < count; ++n) sorted[n] = first[keys[n].index];
  std::copy(sorted.begin(), sorted.end(), first);
}

}  // namespace

// In the six orders the key bytes and the bytes in front of them never tie within one
// directory (the name field is part of every tie rule, and names are unique), so no sort
// can show an order of equal keys and std::sort lists what the exchange sort lists. Any
// other key (a damaged settings file) keeps the exchange sort, where ties are observable.
void sortEntries(FileEntry* first, FileEntry* last, const OrderKey& order) {
  auto before = [&order](const FileEntry& a, const FileEntry& b) { return entryBefore(a, b, order); };
  if (standardOrder(order)) {
    sortByKeyImage(first, last, order);
    return;
  }
  for (FileEntry* i = first; i < last; ++i)
    for (FileEntry* j = i + 1; j < last; ++j)
      if (before(*j, *i)) std::swap(*i, *j);
}

}  // namespace files
