// One page as KZ_PAGES.DAT stores it: the header line and the reference line.
#include "shell/tools/page_record.h"

#include <algorithm>

#include "platform/text/letter_case.h"
#include "platform/text/trim.h"
#include "shell/tools/tool_record.h"

namespace tools {

using text::trimRight;

namespace {

// Turns a page into the two text lines of its record and back, and holds the lookups and sort
// orders for pages and references. encodePageRecord builds on pageKey, encodePageCount and
// encodeReference; the decoders undo this and accept damaged or short lines by returning less
// instead of failing. Names are cut or space-filled to a fixed width on the way out and trimmed on
// the way in, so the fields keep fixed offsets.
constexpr char kMark = static_cast<char>(0xFE);

bool lessFolded(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) {
                                        return static_cast<uint8_t>(text::upper(x)) <
                                               static_cast<uint8_t>(text::upper(y));
                                      });
}

}  // namespace

// A raw 13 would read as a CR in the middle of the header line. So 12 stays 12 and 13 becomes 14;
// the byte can hold counts up to 254.
uint8_t encodePageCount(size_t count) {
  return static_cast<uint8_t>(count >= 13 ? count + 1 : count);
}

size_t decodePageCount(uint8_t stored) { return stored >= 14 ? stored - 1u : stored; }

std::string paddedPageName(std::string_view name) {
  std::string out(name.substr(0, kPageNameLength));
  out.resize(kPageNameLength, ' ');
  return out;
}

// The fill and the comma make the key match whole names: the key for UTIL has a space where Utils
// has its s. The key is 11 bytes long, so the count byte follows at offset 11.
std::string pageKey(std::string_view name) {
  std::string key = "P";
  key.push_back(kMark);
  key += paddedPageName(name);
  key.push_back(',');
  return key;
}

std::string encodeReference(const ToolReference& r) {
  std::string slot(1, r.hotkey == 0 ? ' ' : r.hotkey);
  slot.push_back(' ');
  slot += paddedToolName(r.name);
  return slot;
}

ToolReference decodeReference(std::string_view slot) {
  ToolReference r;
  r.hotkey = slot.empty() ? ' ' : slot[0];
  // A slot of two bytes or fewer has no name part, and substr past the end would throw.
  if (slot.size() > 2) r.name = trimRight(slot.substr(2, kToolNameLength));
  return r;
}

std::string encodePageRecord(std::string_view name, const std::vector<ToolReference>& refs) {
  std::string out = pageKey(name);
  out.push_back(static_cast<char>(encodePageCount(refs.size())));
  // Ends the header line and begins the reference line. With two references the record is 14 + 2 +
  // 32 + 2 = 50 bytes.
  out += "\r\nT";
  out.push_back(kMark);
  for (const ToolReference& r : refs) out += encodeReference(r);
  out += "\r\n";
  return out;
}

std::optional<PageHeader> decodePageHeader(std::string_view line) {
  // The length is tested first, so the fixed offsets after it stay inside the line. A deleted
  // record fails on its first byte.
  if (line.size() < kPageHeaderLength || line[0] != 'P' || line[1] != kMark || line[10] != ',')
    return std::nullopt;
  return PageHeader{trimRight(line.substr(2, kPageNameLength)),
                    decodePageCount(static_cast<uint8_t>(line[11]))};
}

std::vector<ToolReference> decodeReferenceLine(std::string_view line, size_t count) {
  std::vector<ToolReference> refs;
  if (line.size() < 2 || line[0] != 'T' || line[1] != kMark) return refs;
  line.remove_prefix(2);
  // A rest shorter than one slot, such as a trailing CR LF, ends the loop and never becomes a
  // reference.
  for (size_t i = 0; i < count && line.size() >= kReferenceSize; ++i) {
    refs.push_back(decodeReference(line.substr(0, kReferenceSize)));
    line.remove_prefix(kReferenceSize);
  }
  return refs;
}

std::optional<size_t> findReferenceByHotkey(const std::vector<ToolReference>& refs, char letter) {
  for (size_t i = 0; i < refs.size(); ++i)
    if (refs[i].hotkey != ' ' && text::upper(refs[i].hotkey) == text::upper(letter)) return i;
  return std::nullopt;
}

std::optional<size_t> findPageByPrefix(const std::vector<std::string>& pages, std::string_view prefix) {
  for (size_t i = 0; i < pages.size(); ++i) {
    std::string_view name = pages[i];
    if (name.size() < prefix.size()) continue;
    bool same = true;
    for (size_t k = 0; k < prefix.size() && same; ++k) same = text::upper(name[k]) == text::upper(prefix[k]);
    if (same) return i;
  }
  return std::nullopt;
}

void sortReferences(std::vector<ToolReference>& refs) {
  // The stable sort leaves references with equal names in their page order.
  std::stable_sort(refs.begin(), refs.end(), [](const ToolReference& a, const ToolReference& b) {
    return lessFolded(paddedToolName(a.name), paddedToolName(b.name));
  });
}

void sortPageNames(std::vector<std::string>& pages) {
  std::stable_sort(pages.begin(), pages.end(), [](const std::string& a, const std::string& b) {
    return lessFolded(paddedPageName(a), paddedPageName(b));
  });
}

}  // namespace tools
