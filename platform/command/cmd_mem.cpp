// MEM: the memory of this PC as DOS programs see it: 640K of conventional memory, of
// which the layer's memory blocks (DOS_MEMORY_KB) give the free part.
#include <cstdio>
#include <string>

#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/command/program_words.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

constexpr uint32_t kConventionalKB = 640;
constexpr uint32_t kReservedKB = 384;
// What DOS itself and this interpreter take of conventional memory.
constexpr uint32_t kResidentKB = 17;

std::string withCommas(uint64_t n) {
  std::string digits = std::to_string(n);
  std::string r;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) r += ',';
    r += digits[i];
  }
  return r;
}

void row(const char* name, uint32_t total, uint32_t used, uint32_t free) {
  char line[96];
  std::snprintf(line, sizeof line, "%-16s %7uK  %7uK  %7uK", name, total, used, free);
  outLine(line);
}

}  // namespace

int runMem(Interpreter&, std::string_view args) {
  for (const auto& w : programWords(args)) {
    std::string u = upper(w);
    bool known = false;
    for (const char* s : {"/C", "/CLASSIFY", "/D", "/DEBUG", "/F", "/FREE", "/M", "/MODULE", "/P", "/PAGE"})
      known = known || u == s || (u.starts_with("/M:") || u.starts_with("/MODULE:"));
    if (!known && isSwitch(w)) {
      outLine(kInvalidParameter + u);
      return 1;
    }
  }
  uint64_t freeBytes = uint64_t{dos::largestFreeParagraphs()} * 16;
  uint64_t most = uint64_t{kConventionalKB - kResidentKB} * 1024;
  if (freeBytes > most) freeBytes = most;
  uint32_t freeKB = static_cast<uint32_t>(freeBytes / 1024);
  uint32_t usedKB = kConventionalKB - freeKB;
  const char* dashes = "----------------  --------  --------  --------";
  out("\r\n");
  outLine("Memory Type        Total  =   Used  +   Free");
  outLine(dashes);
  row("Conventional", kConventionalKB, usedKB, freeKB);
  row("Upper", 0, 0, 0);
  row("Reserved", kReservedKB, kReservedKB, 0);
  row("Extended (XMS)", 0, 0, 0);
  outLine(dashes);
  row("Total memory", kConventionalKB + kReservedKB, usedKB + kReservedKB, freeKB);
  out("\r\n");
  row("Total under 1 MB", kConventionalKB, usedKB, freeKB);
  out("\r\n");
  char line[96];
  std::snprintf(line, sizeof line, "Largest executable program size %7uK (%s bytes)", freeKB,
                withCommas(freeBytes).c_str());
  outLine(line);
  outLine("Largest free upper memory block       0K       (0 bytes)");
  return 0;
}

}  // namespace command
