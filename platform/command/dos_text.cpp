// Text helpers shared by the interpreter's commands.
#include "platform/command/dos_text.h"

#include <cctype>

#include "platform/dos/dos.h"

namespace command {

std::string_view trimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::string_view trim(std::string_view s) {
  s = trimLeft(s);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::vector<std::string> splitBatchParameters(std::string_view tail) {
  auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '='; };
  std::vector<std::string> params;
  size_t i = 0;
  while (i < tail.size()) {
    while (i < tail.size() && isSeparator(tail[i])) ++i;
    size_t start = i;
    while (i < tail.size() && !isSeparator(tail[i])) ++i;
    if (i > start) params.emplace_back(tail.substr(start, i - start));
  }
  return params;
}

void splitDirectory(std::string_view path, std::string& dir, std::string& name) {
  size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 1;
  if (cut == std::string_view::npos) {
    dir.clear();
    name = std::string(path);
  } else {
    dir = std::string(path.substr(0, cut + 1));
    name = std::string(path.substr(cut + 1));
  }
}

bool hasWildcards(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

std::string displayPath(std::string_view path) {
  std::string full;
  if (dos::fullPath(path, full) == dos::Error::None) return full;
  return upper(path);
}

}  // namespace command
