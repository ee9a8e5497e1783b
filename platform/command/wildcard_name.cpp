// Name and extension are built separately, each cut to its 8.3 length.
#include "platform/command/wildcard_name.h"

namespace command {

namespace {

// Builds a new file name by running pattern and old name side by side. applyNamePattern splits
// both, passes the bases and then the extensions through part, and joins the results. Positions in
// pattern and old text match one to one, so "?" past the end of the old text adds nothing.
std::string part(std::string_view pattern, std::string_view old, size_t limit) {
  std::string r;
  for (size_t i = 0; i < pattern.size() && r.size() < limit; ++i) {
    char p = pattern[i];
    if (p == '*') {
      if (i < old.size()) r += old.substr(i);
      break;
    }
    if (p == '?') {
      if (i < old.size()) r += old[i];
    } else {
      r += p;
    }
  }
  return r.substr(0, limit);
}

void split(std::string_view name, std::string_view& base, std::string_view& ext, bool& dotted) {
  // The first dot divides the name: "A.B.C" gives "A" and "B.C".
  size_t dot = name.find('.');
  dotted = dot != std::string_view::npos;
  base = name.substr(0, dot);
  ext = dotted ? name.substr(dot + 1) : std::string_view();
}

}  // namespace

std::string applyNamePattern(std::string_view pattern, std::string_view oldName) {
  std::string_view pBase, pExt, oBase, oExt;
  bool pDot = false, oDot = false;
  split(pattern, pBase, pExt, pDot);
  split(oldName, oBase, oExt, oDot);
  std::string name = part(pBase, oBase, 8);
  std::string ext = pDot ? part(pExt, oExt, 3) : std::string();
  // An empty extension also drops the dot, so "*.*" on README gives README.
  return ext.empty() ? name : name + "." + ext;
}

}  // namespace command
