// Splitting a readable source into its meaningful lines.
#include "dist/maker/source_lines.h"

namespace distmaker {

// Cuts the source at each LF and drops one CR before it. Skipped lines are still counted, so the
// numbers fit the source file. The texts are views into source, which must outlive the result.
std::vector<SourceLine> sourceLines(std::string_view source) {
  std::vector<SourceLine> lines;
  int number = 0;
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.starts_with("//")) continue;
    lines.push_back({number, line});
  }
  return lines;
}

}  // namespace distmaker
