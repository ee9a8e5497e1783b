// MEM: the memory of this PC as DOS programs see it: 640K of conventional memory, of
// which the layer's memory blocks (DOS_MEMORY_KB) give the free part. The summary, or
// /C the programs by size, /D every block, /F the free blocks, /M one program's blocks;
// /P pauses each screen.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"
#include "platform/command/switches.h"
#include "platform/console/console_key.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays the amount of used and free memory in your system.\n"
    "\n"
    "MEM [/CLASSIFY | /DEBUG | /FREE | /MODULE modulename] [/PAGE]\n"
    "\n"
    "  /CLASSIFY or /C  Classifies programs by memory usage. Lists the size of\n"
    "                   programs, provides a summary of memory in use, and lists\n"
    "                   largest memory block available.\n"
    "  /DEBUG or /D     Displays status of all modules in memory, internal drivers,\n"
    "                   and other information.\n"
    "  /FREE or /F      Displays information about the amount of free memory left\n"
    "                   in both conventional and upper memory.\n"
    "  /MODULE or /M    Displays a detailed listing of a module's memory use.\n"
    "                   This option must be followed by the name of a module,\n"
    "                   optionally separated from /M by a colon.\n"
    "  /PAGE or /P      Pauses after each screenful of information.\n";

// These ids tie the switch table to the switch statement in runMem; the long and the short
// spelling of a switch share one id.
enum { kPage, kClassify, kDebug, kFree, kModule };
// The module switch takes a value, which runMem reads from the parsed switch; the others are plain
// flags.
constexpr Switch kSwitches[] = {
    {"PAGE", kPage},   {"P", kPage},   {"CLASSIFY", kClassify}, {"C", kClassify},
    {"DEBUG", kDebug}, {"D", kDebug},  {"FREE", kFree},         {"F", kFree},
    {"MODULE", kModule, SwitchValue::NextWord}, {"M", kModule, SwitchValue::NextWord},
};

// 640 * 1024 is 655,360 bytes, the sum that the blocks of conventionalBlocks must reach.
constexpr uint32_t kConventionalKB = 640;
constexpr uint32_t kConventional = kConventionalKB * 1024;
// The rest of the first megabyte: 640K + 384K = 1024K. Both summaries show it as fully used.
constexpr uint32_t kReservedKB = 384;
// What DOS itself, this interpreter and MEM take of conventional memory at the least.
constexpr uint32_t kResidentKB = 17;
// Lines a screen holds before /P pauses.
constexpr size_t kPageLines = 23;

// One block of conventional memory, from the bottom up; `owner` empty for DOS's own
// areas and free memory.
struct MemoryBlock {
  // The block's start in 16-byte paragraphs, filled in by conventionalBlocks once the sizes are
  // known.
  uint32_t segment;
  // A multiple of 16; otherwise the division into paragraphs would drop bytes and shift the blocks
  // above.
  uint32_t bytes;
  std::string owner;
  // Shown as it is, but also compared: classify and freeBlocks know the free block by the exact
  // text "-- Free --", so a change here must be made in all three places.
  std::string type;
};

// Extra rows that debug prints below the IO block. They carry no size or segment of their own,
// since that block's bytes are already counted.
constexpr const char* kDevices[] = {"CON", "AUX", "PRN", "CLOCK$", "A: - Z:", "COM1", "LPT1", "LPT2", "LPT3", "COM2"};

// The blocks below 640K. The current program, MEM, holds what the layer cannot give, so
// the blocks always fill conventional memory exactly.
std::vector<MemoryBlock> conventionalBlocks(uint32_t freeBytes) {
  // The fixed sizes add up to 12,960 bytes, each a multiple of 16. The order is the order in
  // memory, because the segments are derived from it below.
  std::vector<MemoryBlock> blocks = {
      {0, 1024, "", "Interrupt Vector"},
      {0, 256, "", "ROM Communication Area"},
      {0, 512, "", "DOS Communication Area"},
      {0, 2656, "IO", "System Data"},
      {0, 5072, "MSDOS", "System Data"},
      {0, 2928, "COMMAND", "Program"},
      {0, 256, "COMMAND", "Environment"},
      {0, 256, "MEM", "Environment"},
  };
  uint32_t used = 0;
  for (const auto& b : blocks) used += b.bytes;
  // The subtraction is unsigned and would wrap if freeBytes passed 642,400. runMem caps it at
  // 637,952, which leaves this block at least 4,448 bytes, so a larger fixed block above may need
  // a larger kResidentKB.
  blocks.push_back({0, kConventional - freeBytes - used, "MEM", "Program"});
  // The free block is added even when it has 0 bytes; freeBlocks skips it then.
  blocks.push_back({0, freeBytes, "", "-- Free --"});
  uint32_t segment = 0;
  for (auto& b : blocks) {
    // Each block starts where the one before it ended. The fixed blocks take 810 paragraphs, so
    // MEM's program block starts at 0032A; with the greatest free size it takes 278 more, and free
    // memory starts at 00440 and ends at A000.
    b.segment = segment;
    segment += b.bytes / 16;
  }
  return blocks;
}

// "    2,928   (3K)": bytes and the nearest kilobytes, as DOS rounds them, in 16 columns.
std::string sizeText(uint64_t bytes) {
  char text[48];
  // Adding 512 before dividing rounds to the nearest kilobyte: 2,928 gives 3,440 / 1024 = 3K,
  // while 256 gives 0K. The fixed widths 9 + 1 + 6 keep the columns of the tables in line.
  std::snprintf(text, sizeof text, "%9s %6s", withCommas(bytes).c_str(),
                ("(" + std::to_string((bytes + 512) / 1024) + "K)").c_str());
  return text;
}

// The output, kept to be paged by /P.
class MemOutput {
 public:
  void line(const std::string& text) { lines_.push_back(text); }
  // Prints the collected lines. With page set it stops after every kPageLines lines for a key;
  // Ctrl-C or Ctrl-Break drops the rest and tells the interpreter, while a failed key read drops
  // the rest without raising a break.
  void show(Interpreter& in, bool page) const {
    size_t shown = 0;
    for (const auto& l : lines_) {
      console::outLine(l);
      // The counter moves only when paging is on, because the test of page comes first.
      if (page && ++shown == kPageLines) {
        shown = 0;
        console::out(kPressAnyKey);
        auto key = console::readConsoleKey();
        console::out("\r\n");
        if (!key || key->code == 0x03 || key->code == input::key::CtrlBreak) {
          if (key) in.breakRequested = true;
          return;
        }
      }
    }
  }

 private:
  std::vector<std::string> lines_;
};

void kilobyteRow(MemOutput& o, const char* name, uint32_t total, uint32_t used, uint32_t free) {
  char line[96];
  std::snprintf(line, sizeof line, "%-16s %7uK  %7uK  %7uK", name, total, used, free);
  o.line(line);
}

void summaryInKilobytes(MemOutput& o, uint32_t freeBytes) {
  // Free is rounded down and used is what remains, so each row adds up exactly: 600,000 free bytes
  // give 585K free and 55K used. sizeText would round the same number to 586K.
  uint32_t freeKB = freeBytes / 1024, usedKB = kConventionalKB - freeKB;
  const char* dashes = "----------------  --------  --------  --------";
  o.line("");
  o.line("Memory Type        Total  =   Used  +   Free");
  o.line(dashes);
  kilobyteRow(o, "Conventional", kConventionalKB, usedKB, freeKB);
  kilobyteRow(o, "Upper", 0, 0, 0);
  kilobyteRow(o, "Reserved", kReservedKB, kReservedKB, 0);
  kilobyteRow(o, "Extended (XMS)", 0, 0, 0);
  o.line(dashes);
  // At the greatest free size this row reads 1024K total, 401K used and 623K free.
  kilobyteRow(o, "Total memory", kConventionalKB + kReservedKB, usedKB + kReservedKB, freeKB);
  o.line("");
  kilobyteRow(o, "Total under 1 MB", kConventionalKB, usedKB, freeKB);
  o.line("");
  char line[96];
  // There is a single free block, so its size is also the largest program size.
  std::snprintf(line, sizeof line, "Largest executable program size %7uK (%s bytes)", freeKB,
                withCommas(freeBytes).c_str());
  o.line(line);
  o.line("Largest free upper memory block       0K       (0 bytes)");
}

// The same table row as kilobyteRow but in exact bytes, so nothing is rounded and total = used +
// free holds to the byte.
void byteRow(MemOutput& o, const char* name, uint64_t total, uint64_t used, uint64_t free) {
  char line[96];
  std::snprintf(line, sizeof line, "  %-16s %11s  %11s  %11s", name, withCommas(total).c_str(),
                withCommas(used).c_str(), withCommas(free).c_str());
  o.line(line);
}

void summaryInBytes(MemOutput& o, uint32_t freeBytes) {
  // Cannot wrap, because runMem keeps freeBytes below kConventional.
  const uint32_t reserved = kReservedKB * 1024, used = kConventional - freeBytes;
  const char* dashes = "  ----------------  ----------   ----------   ----------";
  o.line("Memory Summary:");
  o.line("");
  o.line("  Type of Memory       Total   =     Used    +     Free");
  o.line(dashes);
  byteRow(o, "Conventional", kConventional, used, freeBytes);
  byteRow(o, "Upper", 0, 0, 0);
  byteRow(o, "Reserved", reserved, reserved, 0);
  byteRow(o, "Extended (XMS)", 0, 0, 0);
  o.line(dashes);
  byteRow(o, "Total memory", kConventional + reserved, used + reserved, freeBytes);
  o.line("");
  byteRow(o, "Total under 1 MB", kConventional, used, freeBytes);
  o.line("");
  o.line("  Largest executable program size   " + sizeText(freeBytes));
  o.line("  Largest free upper memory block   " + sizeText(0));
}

// /C: each program's total, DOS's own areas counted as MSDOS.
void classify(MemOutput& o, const std::vector<MemoryBlock>& blocks, uint32_t freeBytes) {
  // A vector searched by name rather than a map, so the rows keep the order in which the names
  // first appear in memory: MSDOS, COMMAND, MEM, Free.
  std::vector<std::pair<std::string, uint32_t>> modules;
  for (const auto& b : blocks) {
    // The free test must come first, since the free block has an empty owner too and would
    // otherwise be added to MSDOS. MSDOS thus sums five blocks: 1,024 + 256 + 512 + 2,656 + 5,072
    // = 9,520 bytes.
    std::string name = b.type == "-- Free --" ? "Free" : b.owner.empty() || b.owner == "IO" ? "MSDOS" : b.owner;
    auto at = std::find_if(modules.begin(), modules.end(), [&](const auto& m) { return m.first == name; });
    if (at == modules.end())
      modules.emplace_back(name, b.bytes);
    else
      at->second += b.bytes;
  }
  o.line("");
  o.line("Modules using memory below 1 MB:");
  o.line("");
  o.line("  Name           Total           =   Conventional   +   Upper Memory");
  o.line("  --------  ----------------       ----------------     ----------------");
  for (const auto& [name, bytes] : modules) {
    char line[128];
    // No block lies in upper memory, so the total and the conventional column show the same size
    // and the last one shows zero.
    std::snprintf(line, sizeof line, "  %-8s  %s       %s     %s", name.c_str(), sizeText(bytes).c_str(),
                  sizeText(bytes).c_str(), sizeText(0).c_str());
    o.line(line);
  }
  o.line("");
  summaryInBytes(o, freeBytes);
}

// /D: every block with its owner, the system's device drivers under IO.
void debug(MemOutput& o, const std::vector<MemoryBlock>& blocks, uint32_t freeBytes) {
  o.line("");
  o.line("Conventional Memory Detail:");
  o.line("");
  o.line("  Segment         Total            Name         Type");
  o.line("  -------  ----------------    -----------  --------");
  for (const auto& b : blocks) {
    char line[128];
    // The name column starts after 3 + 5 + 3 + 16 + 4 = 31 characters, which is the indent of the
    // device rows below; change both together.
    std::snprintf(line, sizeof line, "   %05X   %s    %-11s  %s", b.segment, sizeText(b.bytes).c_str(), b.owner.c_str(),
                  b.type.c_str());
    o.line(line);
    if (b.owner != "IO") continue;
    for (const char* device : kDevices) {
      // The buffer can be used again here because MemOutput has already stored its own copy of the
      // block's row.
      std::snprintf(line, sizeof line, "%31s%-11s  System Device Driver", "", device);
      o.line(line);
    }
  }
  o.line("");
  summaryInBytes(o, freeBytes);
}

// /F: the free blocks of conventional memory; there is no upper memory.
void freeBlocks(MemOutput& o, const std::vector<MemoryBlock>& blocks, uint32_t freeBytes) {
  o.line("");
  o.line("Free Conventional Memory:");
  o.line("");
  o.line("  Segment         Total");
  o.line("  -------  ----------------");
  for (const auto& b : blocks) {
    // With nothing free no row is printed, and the total below still shows zero.
    if (b.type != "-- Free --" || b.bytes == 0) continue;
    char line[96];
    std::snprintf(line, sizeof line, "   %05X   %s", b.segment, sizeText(b.bytes).c_str());
    o.line(line);
  }
  o.line("");
  o.line("  Total Free:   " + sizeText(freeBytes));
  o.line("");
  o.line("No upper memory available");
}

// /M name: the blocks one program owns; false when none is its.
bool moduleBlocks(MemOutput& o, const std::vector<MemoryBlock>& blocks, const std::string& name) {
  uint32_t total = 0;
  std::vector<std::string> rows;
  for (const auto& b : blocks) {
    // The comparison is exact, so name must already be in upper case as runMem makes it. Only the
    // block's own owner counts here: MSDOS gives its 5,072 bytes, not the 9,520 that classify
    // shows under that name.
    if (b.owner != name || b.bytes == 0) continue;
    char line[96];
    std::snprintf(line, sizeof line, "   %05X           %s  %s", b.segment, sizeText(b.bytes).c_str(), b.type.c_str());
    rows.push_back(line);
    total += b.bytes;
  }
  // The rows are gathered before any heading is written, so an unknown name leaves the output
  // empty and the caller can print its own message.
  if (rows.empty()) return false;
  o.line("");
  o.line(name + " is using the following memory:");
  o.line("");
  o.line("  Segment  Region       Total         Type");
  o.line("  -------  ------  ----------------  --------");
  for (const auto& r : rows) o.line(r);
  o.line("                   ----------------");
  o.line("    Total Size:    " + sizeText(total));
  return true;
}

}  // namespace

// Parses the switches, sizes the free memory, builds the block list once and lets one view fill
// the output, which is shown at the end. Errors are printed directly and return 1. When several
// views are given the last one wins; the page switch combines with any of them.
int runMem(Interpreter& in, std::string_view args) {
  char view = 0;  // C, D, F or M; 0 the summary
  bool page = false;
  std::string module;
  const ProgramArgs given = parseSwitches(args, kMemProgram.switches);
  for (const auto& s : given.switches) {
    if (!given.names.empty() && s.namesBefore > 0) break;  // the word before it is the error
    switch (s.id) {
      case kPage: page = true; break;
      case kClassify: view = 'C'; break;
      case kDebug: view = 'D'; break;
      case kFree: view = 'F'; break;
      case kModule:
        view = 'M';
        module = upper(s.value);
        if (module.empty()) {
          console::outLine(kRequiredParameterMissing);
          return 1;
        }
        break;
    }
  }
  if (!given.names.empty() || !given.unknown.empty()) {
    // MEM takes no plain words, so a stray one is an error and is named before an unknown switch.
    console::outLine(kInvalidParameter + upper(given.names.empty() ? given.unknown : given.names.front()));
    return 1;
  }
  // A paragraph is 16 bytes; the product is formed in 64 bits so that a large count cannot
  // overflow before the cap is applied.
  uint64_t freeBytes = uint64_t{dos::largestFreeParagraphs()} * 16;
  // (640 - 17) * 1024 = 637,952 bytes. This cap is what keeps the unsigned subtractions in
  // conventionalBlocks and the summaries from wrapping.
  uint64_t most = uint64_t{kConventionalKB - kResidentKB} * 1024;
  if (freeBytes > most) freeBytes = most;
  const auto free = static_cast<uint32_t>(freeBytes);
  std::vector<MemoryBlock> blocks = conventionalBlocks(free);
  MemOutput o;
  switch (view) {
    case 'C': classify(o, blocks, free); break;
    case 'D': debug(o, blocks, free); break;
    case 'F': freeBlocks(o, blocks, free); break;
    case 'M':
      if (!moduleBlocks(o, blocks, module)) {
        console::outLine(module + " is not currently in memory.");
        return 1;
      }
      break;
    default: summaryInKilobytes(o, free);
  }
  o.show(in, page);
  return 0;
}

// runMem parses with the table held here, so a new switch needs an entry in kSwitches, a case in
// runMem and a line in kUsage.
const DosProgram kMemProgram{"MEM", runMem, kUsage, {kSwitches}};

}  // namespace command
