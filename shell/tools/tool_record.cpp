// One tool as KZ_TOOLS.DAT stores it: the header line, the command lines, the password digest.
#include "shell/tools/tool_record.h"

#include <sha2.h>

#include <cctype>

#include "platform/text/letter_case.h"
#include "platform/text/trim.h"
#include "shell/tools/same_digest.h"

namespace tools {

using text::trimRight;

namespace {

}  // namespace

// Converts tools between their structs and the text lines of the tools file, and hashes and
// compares their passwords. Names are padded on the way out and trimmed on the way in, and the
// search key is built by the same code as the header line, so the two match byte for byte.
// Decoders return nothing for lines of another kind.
std::string paddedToolName(std::string_view name) {
  std::string out(name.substr(0, kToolNameLength));
  out.resize(kToolNameLength, ' ');
  return out;
}

std::string toolKey(std::string_view name) {
  std::string key = "T";
  key.push_back(static_cast<char>(kRecordMark));
  key += paddedToolName(name);
  key.push_back(',');
  return key;
}

bool isSystemToolName(std::string_view name) {
  return name.size() >= 4 && text::upper(name.substr(0, 4)) == "SYS_";
}

std::string encodeHeaderLine(const ToolHeader& h) {
  std::string line = " ";
  line += toolKey(h.name);
  line.push_back(static_cast<char>(h.flags));
  line += "\r\n";
  return line;
}

bool isHeaderLine(std::string_view line) {
  // Checks the length first, so that short or empty lines can be passed in.
  return line.size() >= 3 && (line[1] == 'T' || line[1] == ' ') &&
         static_cast<uint8_t>(line[2]) == kRecordMark;
}

std::optional<ToolHeader> decodeHeaderLine(std::string_view line) {
  // The name fills bytes 3 to 16, which puts the comma at 17 and the flags at 18; 19 bytes are the
  // least that can be read.
  if (line.size() < kToolHeaderLength || line[1] != 'T' || !isHeaderLine(line) || line[17] != ',')
    return std::nullopt;
  ToolHeader h;
  h.name = trimRight(line.substr(3, kToolNameLength));
  h.flags = static_cast<uint8_t>(line[18]);
  return h;
}

std::string encodeCommandLine(const ToolLine& l) {
  std::string text = l.text.substr(0, kToolLineTextLength);
  // Text already in digest form passes unchanged, so writing a decoded line again does not hash it
  // twice.
  if (l.type == 'P' && !isDigestText(text)) text = passwordDigestText(text);
  std::string line;
  line.push_back(static_cast<char>(l.condition | kConditionBase));
  line.push_back(l.type);
  line.push_back(static_cast<char>(kRecordMark));
  line += trimRight(text);
  line += "\r\n";
  return line;
}

std::optional<ToolLine> decodeCommandLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // A header has the same mark in the same place, so it must be ruled out or its T would pass for
  // a command type.
  if (line.size() < 3 || static_cast<uint8_t>(line[2]) != kRecordMark || isHeaderLine(line))
    return std::nullopt;
  ToolLine l;
  l.condition = static_cast<uint8_t>(line[0]);
  l.type = line[1];
  // Damaged files may hold longer lines; the shell never writes them, so keep what fits.
  l.text = std::string(line.substr(3, kToolLineTextLength));
  return l;
}

std::string passwordDigestText(std::string_view password) {
  // Stored and typed passwords both pass through here, so case and trailing spaces make no
  // difference.
  std::string normal = text::upper(trimRight(password));
  // The length includes the closing zero, which ends the text appended below.
  char hex[SHA256_DIGEST_STRING_LENGTH];
  SHA256Data(reinterpret_cast<const uint8_t*>(normal.data()), normal.size(), hex);
  std::string out(1, static_cast<char>(0xFF));
  out += hex;
  return out;
}

bool isDigestText(std::string_view stored) {
  // Anything else is a password in clear, even when it starts with 0xFF.
  return stored.size() == 65 && static_cast<uint8_t>(stored[0]) == 0xFF &&
         stored.substr(1).find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool passwordMatches(std::string_view stored, std::string_view typed) {
  // A clear password is hashed first, so both sides are compared as digests.
  std::string want = isDigestText(stored) ? std::string(stored) : passwordDigestText(stored);
  std::string got = passwordDigestText(typed);
  return want.size() == got.size() && sameDigest(want.data(), got.data(), got.size());
}

}  // namespace tools
