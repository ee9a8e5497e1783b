// One tool as KZ_TOOLS.DAT stores it: the header line, the command lines, the password digest.
//
// Header line: " T" 0xFE, the 14-character space-filled name, ",", the flags byte (19 bytes);
// a space instead of the "T" marks a deleted record. Command line: the condition byte
// (bit 5 always set, so never a CR), the type letter, 0xFE, then up to 132 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

constexpr size_t kToolNameLength = 14;
constexpr size_t kToolHeaderLength = 19;
constexpr size_t kToolLineTextLength = 132;
constexpr size_t kToolLineLength = 3 + kToolLineTextLength;
constexpr size_t kToolLineSlots = 20;
constexpr uint8_t kRecordMark = 0xFE;

// Flags byte.
constexpr uint8_t kMemoryModeBits = 0x03;
constexpr uint8_t kRunForAllTagged = 0x10;
constexpr uint8_t kSafeTool = 0x20;

enum class MemoryMode : uint8_t { Remove = 0, KeepRefresh = 1, KeepOdd = 2, Keep = 3 };

// Condition byte.
constexpr uint8_t kConditionBase = 0x20;
constexpr uint8_t kPauseAfter = 0x01;
constexpr uint8_t kIfNotNested = 0x02;
constexpr uint8_t kIfNested = 0x04;
constexpr uint8_t kOnceForAll = 0x08;
constexpr uint8_t kIfWMatches = 0x10;
constexpr uint8_t kFinalFileOnly = 0x40;

struct ToolHeader {
  std::string name;  // without the space fill
  uint8_t flags = 0;
  MemoryMode memoryMode() const { return static_cast<MemoryMode>(flags & kMemoryModeBits); }
};

struct ToolLine {
  uint8_t condition = kConditionBase;
  char type = '#';
  std::string text;
};

// The name space-filled (or cut) to 14 characters.
std::string paddedToolName(std::string_view name);
// The search key of a live tool: "T" 0xFE, the padded name and ",".
std::string toolKey(std::string_view name);
bool isSystemToolName(std::string_view name);

std::string encodeHeaderLine(const ToolHeader& h);  // with CR LF
// A header line from its first byte (the leading space) on; nothing for other lines.
std::optional<ToolHeader> decodeHeaderLine(std::string_view line);
// True for a line that starts a record, live or deleted.
bool isHeaderLine(std::string_view line);

// Trailing spaces removed, P lines in digest form, CR LF at the end.
std::string encodeCommandLine(const ToolLine& l);
std::optional<ToolLine> decodeCommandLine(std::string_view line);

// 0xFF and the 64 lower-case hex digits of SHA-256 over the password with trailing
// spaces removed and letters upper-cased.
std::string passwordDigestText(std::string_view password);
bool isDigestText(std::string_view stored);
// A stored P-line text (digest, or clear from older files) against what the user typed.
bool passwordMatches(std::string_view stored, std::string_view typed);

}  // namespace tools
