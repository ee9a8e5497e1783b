// The meaningful lines of a readable data source: no blank lines, no "//" comments.
#pragma once

#include <string_view>
#include <vector>

namespace distmaker {

struct SourceLine {
  int number = 0;  // 1-based, for error messages
  std::string_view text;
};

std::vector<SourceLine> sourceLines(std::string_view source);

}  // namespace distmaker
