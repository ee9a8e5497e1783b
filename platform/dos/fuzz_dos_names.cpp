// Fuzz target: DOS path parsing, the alias rule and the user.DOSATTRIB reader on any bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/short_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    ::setenv("DOS_DRIVES", "C=/nonexistent-fuzz-drive", 1);
    dos::resetForTests();
    return true;
  }();
  (void)ready;
  std::string in(reinterpret_cast<const char*>(data), size);
  dos::parseDosAttrib(in);
  std::string out;
  dos::fullPath(in, out);
  std::string canon;
  if (dos::canonicalName(in, canon, true)) {
    if (canon.size() > 12) std::abort();
  }
  // A name DOS creates is listed again under the very name it was created as; one with
  // characters beyond ASCII under a hashed alias instead.
  if (dos::canonicalName(in, canon) && dos::deviceOf(canon).empty()) {
    const std::string alias = dos::makeAliases({dos::hostNameFor(canon)})[0];
    const bool ascii = std::all_of(canon.begin(), canon.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    if (ascii ? alias != canon : alias.find('~') == std::string::npos) std::abort();
  }
  dos::wildcardMatch(in.substr(0, size / 2), in.substr(size / 2));

  // Up to eight host names split at NULs: every alias is a distinct, valid 8.3 name of
  // ASCII characters only.
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t i = 0; i <= in.size() && names.size() < 8; ++i) {
    if (i == in.size() || in[i] == '\0') {
      if (i > start) names.push_back(in.substr(start, i - start));
      start = i + 1;
    }
  }
  auto aliases = dos::makeAliases(names);
  std::set<std::string> seen;
  for (const auto& a : aliases) {
    if (a.empty()) continue;
    std::string c;
    if (!seen.insert(a).second || !dos::canonicalName(a, c) || c != a) std::abort();
    for (char ch : a)
      if (static_cast<uint8_t>(ch) >= 0x80) std::abort();
  }
  return 0;
}
