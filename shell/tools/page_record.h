// One page as KZ_PAGES.DAT stores it: the header line and the reference line.
//
// Header: "P" 0xFE, the 8-character space-filled name, ",", the count byte, CR LF; a space
// instead of the "P" marks a deleted record. The count byte is never 13 (a CR): counts of
// 13 and more are stored plus one. References: "T" 0xFE, then 16 bytes each (hotkey, a
// space, the 14-character space-filled tool name), CR LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

constexpr size_t kPageNameLength = 8;
constexpr size_t kPageHeaderLength = 12;
constexpr size_t kReferenceSize = 16;
constexpr size_t kMaxPages = 100;

struct ToolReference {
  char hotkey = ' ';  // upper-case letter or a space
  std::string name;   // without the space fill
  friend bool operator==(const ToolReference&, const ToolReference&) = default;
};

uint8_t encodePageCount(size_t count);
size_t decodePageCount(uint8_t stored);

std::string paddedPageName(std::string_view name);
// The search key of a live page: "P" 0xFE, the padded name and ",".
std::string pageKey(std::string_view name);

// The two lines of a page record, CR LF included.
std::string encodePageRecord(std::string_view name, const std::vector<ToolReference>& refs);
// The 16 bytes of one slot.
std::string encodeReference(const ToolReference& r);
ToolReference decodeReference(std::string_view slot);

struct PageHeader {
  std::string name;  // without the space fill
  size_t count = 0;
};
std::optional<PageHeader> decodePageHeader(std::string_view line);
// Exactly `count` references (fewer if the line is short); none unless it starts "T" 0xFE.
std::vector<ToolReference> decodeReferenceLine(std::string_view line, size_t count);

// The first reference in page order with this hotkey, as an index.
std::optional<size_t> findReferenceByHotkey(const std::vector<ToolReference>& refs, char letter);
// The first page name (in list order) that starts with `prefix`, letters in any case.
std::optional<size_t> findPageByPrefix(const std::vector<std::string>& pages, std::string_view prefix);

// Ascending by the 14 name characters, letters folded.
void sortReferences(std::vector<ToolReference>& refs);
// Ascending by the 8 name characters, letters folded.
void sortPageNames(std::vector<std::string>& pages);

}  // namespace tools
