// Batch line substitution, done once on each line before it is parsed.
#include "platform/command/expand.h"

namespace command {

std::string expandBatchLine(std::string_view line, const BatchFile& batch, const EnvLookup& env) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i + 1 >= line.size()) break;  // a lone '%' at the end
    char n = line[i + 1];
    if (n == '%') {
      out += '%';
      ++i;
    } else if (n >= '0' && n <= '9') {
      out += batch.param(n - '0');
      ++i;
    } else {
      size_t close = line.find('%', i + 1);
      if (close == std::string_view::npos) continue;  // drop the lone '%'
      std::string_view name = line.substr(i + 1, close - i - 1);
      if (auto value = env(name)) out += *value;
      i = close;
    }
  }
  return out;
}

}  // namespace command
