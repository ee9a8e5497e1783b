// Readable page source to the pages-file bytes.
#include "dist/maker/page_text.h"

#include <cstdint>
#include <vector>

#include "dist/maker/source_lines.h"

namespace distmaker {
namespace {

// Turns page and reference lines into records with fixed-width fields. The source is parsed
// completely into Page values first, because a page's header holds the number of references that
// follow it; a second loop then writes the bytes. A refused source therefore leaves out untouched.
constexpr size_t kPageNameLength = 8;
constexpr size_t kToolNameLength = 14;
constexpr size_t kMaxReferences = 16;  // what a 25-row screen shows

struct Page {
  std::string name;
  std::vector<std::string> references;  // 16 bytes each
};

// Counts of 13 and more are kept one higher so the byte is never a CR.
char countByte(size_t n) { return static_cast<char>(n >= 13 ? n + 1 : n); }

}  // namespace

bool makePagesFile(std::string_view source, std::string& out, std::string& error) {
  std::vector<Page> pages;
  for (const SourceLine& line : sourceLines(source)) {
    std::string where = "line " + std::to_string(line.number) + ": ";
    std::string_view text = line.text;
    if (text.starts_with("page ")) {
      std::string_view name = text.substr(5);
      // The comma operator sets error and then returns false; the other refusals use the same
      // form.
      if (name.empty() || name.size() > kPageNameLength) return error = where + "bad page name", false;
      pages.push_back({std::string(name), {}});
      continue;
    }
    if (pages.empty()) return error = where + "reference before the first page", false;
    if (text.size() < 3 || text[1] != ' ') return error = where + "bad reference", false;
    char hotkey = text[0] == '-' ? ' ' : text[0];
    if (hotkey != ' ' && (hotkey < 'A' || hotkey > 'Z')) return error = where + "bad hotkey", false;
    std::string_view name = text.substr(2);
    if (name.size() > kToolNameLength) return error = where + "tool name longer than 14", false;
    // "V View it" becomes V, a blank, the 7 characters of the name and 7 blanks: 16 bytes.
    std::string slot(1, hotkey);
    slot.append(" ").append(name).append(kToolNameLength - name.size(), ' ');
    pages.back().references.push_back(slot);
    // Tested after the push, so the sixteenth reference passes and the seventeenth is refused.
    if (pages.back().references.size() > kMaxReferences) return error = where + "page is full", false;
  }
  out.clear();
  for (const Page& p : pages) {
    out.append("P\xFE").append(p.name).append(kPageNameLength - p.name.size(), ' ');
    out.push_back(',');
    // A full page of 16 references is stored as 17.
    out.push_back(countByte(p.references.size()));
    out.append("\r\nT\xFE");
    for (const std::string& r : p.references) out.append(r);
    out.append("\r\n");
  }
  return true;
}

}  // namespace distmaker
