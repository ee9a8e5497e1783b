// Joining a DOS folder and a name: "C:\" + "X" is "C:\X", "SUB" + "X" is "SUB\X".
#pragma once

#include <string>
#include <string_view>

namespace command {

inline std::string joinPath(std::string_view dir, std::string_view name) {
  std::string r(dir);
  if (!r.empty() && r.back() != '\\' && r.back() != ':') r += '\\';
  r += name;
  return r;
}

}  // namespace command
