// Fuzz target: % expansion, S lines and file-name patterns over arbitrary texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/tools/variables.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

// Input: the variable texts and the line, separated by 0x00 bytes; the last piece is the line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string values[4];
  size_t pieces = 0;
  while (pieces < 4) {
    size_t zero = bytes.find('\0');
    if (zero == std::string_view::npos) break;
    values[pieces++] = std::string(bytes.substr(0, zero));
    bytes.remove_prefix(zero + 1);
  }
  tools::VariableLookup lookup = [&](char letter) {
    switch (letter) {
      case 'I': return values[0];
      case 'D':
      case 'T': return values[1];
      case 'U':
      case 'W': return values[2];
      default: return values[3];
    }
  };

  std::string plain = tools::expandVariables(bytes, lookup);
  std::string ended = tools::expandVariables(bytes, lookup, true);
  require(ended == plain + "\r\n");
  if (bytes.find('%') == std::string_view::npos) require(plain == bytes);

  if (auto set = tools::parseSetLine(bytes, lookup)) {
    require(tools::settableVariable(set->letter));
    require(set->value.size() <= tools::variableCapacity(set->letter));
  }

  size_t bar = bytes.find('|');
  std::string_view source = bar == std::string_view::npos ? bytes : bytes.substr(0, bar);
  std::string_view pattern = bar == std::string_view::npos ? values[0] : bytes.substr(bar + 1);
  std::string rewritten = tools::rewriteFileName(source, pattern);
  // The path part of the pattern is kept as it is.
  size_t slash = pattern.rfind('\\');
  if (slash != std::string_view::npos) require(rewritten.starts_with(pattern.substr(0, slash + 1)));
  return 0;
}
