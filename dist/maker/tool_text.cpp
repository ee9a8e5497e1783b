// Readable tool source to the tools-file bytes.
#include "dist/maker/tool_text.h"

#include <cstdint>
#include <string>

#include "dist/maker/source_lines.h"

namespace distmaker {
namespace {

// Converts the source in one pass and appends each line to out as soon as it has been checked.
// haveFirst and inTool enforce the order: the first line, then a tool, then its command lines. A
// refusal returns at once with error set, and out may then hold the part converted so far.
constexpr size_t kNameLength = 14;
constexpr size_t kTextLength = 132;
constexpr std::string_view kLineTypes = "#DCNSUWMPKG";

struct ConditionLetter {
  char letter;
  uint8_t bit;
};
constexpr ConditionLetter kConditions[] = {
    {'p', 0x01}, {'<', 0x02}, {'>', 0x04}, {'1', 0x08}, {'w', 0x10}, {'f', 0x40},
};

// 0x20 is part of every result, so "-" gives a blank and "pf" gives 0x20 + 0x01 + 0x40 = 0x61, the
// letter a. The order of the letters does not matter, and a repeated one changes nothing.
bool conditionByte(std::string_view token, uint8_t& out) {
  out = 0x20;
  if (token == "-") return true;
  for (char c : token) {
    bool known = false;
    for (const ConditionLetter& k : kConditions) {
      if (k.letter == c) {
        out |= k.bit;
        known = true;
      }
    }
    if (!known) return false;
  }
  return true;
}

}  // namespace

bool makeToolsFile(std::string_view source, std::string& out, std::string& error) {
  out.clear();
  bool haveFirst = false;
  bool inTool = false;
  for (const SourceLine& line : sourceLines(source)) {
    std::string where = "line " + std::to_string(line.number) + ": ";
    std::string_view text = line.text;
    if (!haveFirst) {
      if (!text.starts_with("first ")) return error = where + "the first line must say \"first\"", false;
      std::string first(text.substr(6));
      // The zero byte put in cannot form a new backslash pair, so searching again from the start
      // comes to an end.
      for (size_t at; (at = first.find("\\0")) != std::string::npos;) first.replace(at, 2, 1, '\0');
      out.append(first).append("\r\n");
      haveFirst = true;
      continue;
    }
    if (text.starts_with("tool ")) {
      std::string_view rest = text.substr(5);
      size_t blank = rest.find(' ');
      if (blank == std::string_view::npos) return error = where + "tool needs flags and a name", false;
      uint8_t flags = static_cast<uint8_t>(std::stoi(std::string(rest.substr(0, blank)), nullptr, 16));
      std::string_view name = rest.substr(blank + 1);
      if (name.empty() || name.size() > kNameLength) return error = where + "bad tool name", false;
      // Padding to 14 makes each header 19 bytes before its CR LF: 3 of mark, the name, a comma
      // and the flags.
      out.append(" T\xFE").append(name).append(kNameLength - name.size(), ' ');
      out.push_back(',');
      out.push_back(static_cast<char>(flags));
      out.append("\r\n");
      inTool = true;
      continue;
    }
    if (!inTool) return error = where + "command line before the first tool", false;
    size_t blank = text.find(' ');
    uint8_t condition = 0;
    if (blank == std::string_view::npos || !conditionByte(text.substr(0, blank), condition)) {
      return error = where + "bad condition", false;
    }
    std::string_view rest = text.substr(blank + 1);
    // The type must be a single letter: "- G" passes without text, while "- #dir" is refused.
    if (rest.empty() || kLineTypes.find(rest[0]) == std::string_view::npos ||
        (rest.size() > 1 && rest[1] != ' ')) {
      return error = where + "bad line type", false;
    }
    std::string_view lineText = rest.size() > 2 ? rest.substr(2) : std::string_view();
    while (!lineText.empty() && lineText.back() == ' ') lineText.remove_suffix(1);
    // Measured after the trailing blanks are gone, so they do not count towards the limit.
    if (lineText.size() > kTextLength) return error = where + "text longer than 132", false;
    out.push_back(static_cast<char>(condition));
    out.push_back(rest[0]);
    out.push_back('\xFE');
    out.append(lineText).append("\r\n");
  }
  if (!haveFirst) return error = "empty source", false;
  return true;
}

}  // namespace distmaker
