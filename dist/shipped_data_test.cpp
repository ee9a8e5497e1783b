// Reads every data file of build/dist and checks it by the rules of its format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "installer/distribution_files.h"
#include "settings/settings_block.h"
#include "platform/text/trim.h"

namespace {

namespace fs = std::filesystem;

// VORTALIX_BIN names the bin folder and dist is its sibling, so "/x/build/bin" gives
// "/x/build/dist". The value must not end in a slash: parent_path() would then strip only the
// slash and the result would be "/x/build/bin/dist". Without the variable the path is relative and
// holds only when the test runs from the folder above build.
fs::path distDir() {
  const char* bin = std::getenv("VORTALIX_BIN");
  return fs::path(bin ? bin : "build/bin").parent_path() / "dist";
}

// A missing file is reported here but does not stop the caller, which goes on with an empty
// string. Tests that index into the result therefore assert its size first.
std::string readDist(const std::string& name) {
  std::ifstream in(distDir() / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), {}};
}

// Lines without their CR LF; fails on a lone CR or LF or a missing final CR LF.
std::vector<std::string> crlfLines(const std::string& bytes, const std::string& name) {
  // "a\r\nb\r\n" gives "a" and "b"; empty input gives no lines at all. An unterminated tail is
  // reported and left out of the result.
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << name << ": last line has no CR LF";
    // EXPECT_NE does not leave the function. Without this break, npos + 2 would wrap round to 1
    // and the loop would start over for ever.
    if (end == std::string::npos) break;
    std::string line = bytes.substr(at, end - at);
    // Catches what the pair search steps over: "a\r\r\n" is cut at the second CR, which leaves
    // "a\r" as the line.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << name << ": lone CR or LF in " << line;
    lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

std::string upper(std::string s) {
  // toupper is undefined for negative values, which a plain char above 127 can be; hence the cast.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

struct Tool {
  uint8_t flags = 0;
  std::vector<std::string> lines;  // whole command lines
};

// Parses a tools file after its first line; every rule of the line formats is checked.
std::map<std::string, Tool> parseTools(const std::string& name) {
  // Keys are upper case, so names that differ only in case count as the same tool. Broken rules
  // are recorded as failures while parsing goes on, so the map holds whatever could be read.
  std::map<std::string, Tool> tools;
  std::vector<std::string> lines = crlfLines(readDist(name), name);
  // Points into the map. Inserting into a std::map does not move its other entries, so the pointer
  // stays good while more tools are added.
  Tool* current = nullptr;
  // Starts at the second line, as the first has a format of its own that the callers check where
  // it matters.
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    SCOPED_TRACE(name + " line " + std::to_string(i + 1));
    // A tool header is 3 marker bytes, a 14-character name, a comma and the flags byte: 19 in all,
    // with the comma at 17 and the flags at 18. T is not among the command line types below, so a
    // command line cannot be taken for a header.
    if (l.size() >= 3 && l[0] == ' ' && l[1] == 'T' && l[2] == '\xFE') {
      EXPECT_EQ(l.size(), 19u);
      if (l.size() != 19) continue;
      EXPECT_EQ(l[17], ',');
      uint8_t flags = static_cast<uint8_t>(l[18]);
      EXPECT_EQ(flags & ~0x33, 0) << "unknown flag bits";
      std::string toolName = upper(text::trimRight(l.substr(3, 14)));
      EXPECT_FALSE(toolName.empty());
      EXPECT_EQ(tools.count(toolName), 0u) << "tool twice: " << toolName;
      // For a name met twice this returns the entry already there: the later flags replace the
      // earlier ones and the lines are added to the same list.
      current = &tools[toolName];
      current->flags = flags;
      continue;
    }
    EXPECT_NE(current, nullptr) << "command line before the first tool";
    EXPECT_GE(l.size(), 3u);
    if (current == nullptr || l.size() < 3) continue;
    uint8_t condition = static_cast<uint8_t>(l[0]);
    EXPECT_EQ(condition & 0x20, 0x20);
    EXPECT_EQ(condition & 0x80, 0);
    // 0x20 must be set and 0x80 clear, so a line without conditions starts with a plain blank. The
    // mask 0x5E leaves out bit 0x01, which may therefore join one of the others: 0x23 counts as
    // one condition, 0x26 as two and fails.
    int conditions = __builtin_popcount(condition & 0x5E);
    EXPECT_LE(conditions, 1) << "more than one condition";
    EXPECT_NE(std::string("#DCNSUWMPKG").find(l[1]), std::string::npos) << "line type " << l[1];
    EXPECT_EQ(l[2], '\xFE');
    // The limit is for the text after the three prefix bytes, so a whole line may have 135.
    EXPECT_LE(l.size() - 3, 132u);
    EXPECT_EQ(l, text::trimRight(l)) << "trailing blanks";
    // Tested before the line is added: the twentieth sees 19 and passes, the twenty-first sees 20
    // and fails.
    EXPECT_LT(current->lines.size(), 20u) << "more than 20 lines";
    current->lines.push_back(l);
  }
  return tools;
}

// The complete set, not a sample: the test below also compares its size with the file's, so a
// system tool added to or dropped from the source needs the same change here.
constexpr const char* kSystemTools[] = {
    "SYS_RUN",      "SYS_EDIT",    "SYS_VIEW",     "SYS_PRINT",    "SYS_SHELL",  "SYS_HELP",
    "SYS_UNDELETE", "SYS_VIEWBAT", "SYS_FINDFILE", "SYS_KEYSTUFF", "SYS_CHANGE",
};

TEST(ShippedData, DistributionFolderHoldsExactlyTheInstallerItsNotesAndEverySourceFile) {
  // Comparing whole sets fails both for a file the installer expects and does not find and for a
  // stray one left in the folder.
  std::set<std::string> expected = {"install.exe", "install.txt"};
  for (std::string_view target : installer::kDistributionFiles) expected.insert(installer::sourceNameOf(target));
  std::set<std::string> found;
  for (const fs::directory_entry& e : fs::directory_iterator(distDir())) {
    EXPECT_TRUE(e.is_regular_file()) << e.path().filename() << " is no plain file";
    found.insert(e.path().filename().string());
  }
  EXPECT_EQ(found, expected);
}

TEST(ShippedData, SystemToolsFileHoldsEverySystemToolOnce) {
  std::map<std::string, Tool> tools = parseTools("kzephtls.kz_");
  for (const char* name : kSystemTools) EXPECT_EQ(tools.count(name), 1u) << name;
  EXPECT_EQ(tools.size(), std::size(kSystemTools));
  // Tools run inside other tools must not take the run out of memory, off the tagged
  // files or out of safety mode: their flags are ANDed into the caller's.
  for (const char* name : {"SYS_KEYSTUFF", "SYS_HELP"}) {
    // With AND, a bit clear in the inner tool is lost to the caller: 0x33 & 0x23 is 0x23. A
    // missing tool gets a new entry with flags 0 from operator[], and so fails here too.
    EXPECT_EQ(tools[name].flags & 0x23, 0x23) << name;
  }
  // Together with the 0x23 above this makes 0x33, every flag bit parseTools accepts, so this tool
  // leaves the caller's flags as they were. SYS_HELP is not held to 0x10.
  EXPECT_EQ(tools["SYS_KEYSTUFF"].flags & 0x10, 0x10);
}

TEST(ShippedData, ToolsFileIsMarkedForTheSystemToolsMergeAndNamesExistingTools) {
  std::string bytes = readDist("kz_tools.kz_");
  std::vector<std::string> lines = crlfLines(bytes, "kz_tools.kz_");
  ASSERT_FALSE(lines.empty());
  // Must be an ASSERT, since the checks below index up to byte 6. The zero byte is part of the
  // line and counts in the 7.
  ASSERT_EQ(lines[0].size(), 7u);
  EXPECT_EQ(lines[0].substr(2, 2), "3#");  // merged without a message
  EXPECT_NE(lines[0].substr(2, 4), "3.0 ");
  EXPECT_EQ(lines[0][6], '\0');

  std::map<std::string, Tool> tools = parseTools("kz_tools.kz_");
  std::map<std::string, Tool> system = parseTools("kzephtls.kz_");
  for (const auto& [name, tool] : tools) EXPECT_FALSE(name.starts_with("SYS_")) << name;
  settings::SettingsBlock settings = settings::initialSettings();
  // Keys are counted from 0 here and from 1 in the message: only F1 and F2 have to name a tool of
  // this file.
  for (size_t key = 0; key < 2; ++key) {
    EXPECT_EQ(tools.count(upper(settings.functionKeyToolName(key))), 1u) << "F" << key + 1;
  }
  // Every imbedded tool exists.
  for (const auto* file : {&tools, &system}) {
    for (const auto& [name, tool] : *file) {
      for (const std::string& l : tool.lines) {
        if (l[1] != 'N') continue;
        // The name runs from byte 3 to the first comma, or to the end of the line without one:
        // with a comma at 11 it is the 8 characters from 3 to 10.
        std::string target = upper(text::trimRight(l.substr(3, l.find(',') == std::string::npos ? std::string::npos : l.find(',') - 3)));
        EXPECT_TRUE(tools.count(target) || system.count(target)) << name << " imbeds " << target;
      }
    }
  }
}

struct Page {
  std::string name;
  std::vector<std::string> references;
};

std::vector<Page> parsePages() {
  std::vector<Page> pages;
  std::string bytes = readDist("kz_pages.kz_");
  size_t at = 0;
  // Walks by byte counts rather than through crlfLines, because references follow one another in
  // fixed 16-byte cells with no line ends between them, and the count is a raw byte that may
  // itself equal LF.
  while (at < bytes.size()) {
    EXPECT_GE(bytes.size() - at, 14u);
    if (bytes.size() - at < 14) break;
    std::string header = bytes.substr(at, 14);
    EXPECT_EQ(header.substr(0, 2), "P\xFE");
    EXPECT_EQ(header[10], ',');
    EXPECT_EQ(header.substr(12), "\r\n");
    uint8_t stored = static_cast<uint8_t>(header[11]);
    EXPECT_NE(stored, 13) << "count byte is a CR";
    // The value 13 is skipped in storage because it is a CR, so counts from 13 up are stored one
    // higher: 12 stays 12, 13 is stored as 14 and 16 as 17.
    size_t count = stored >= 14 ? stored - 1u : stored;
    at += 14;
    Page page{text::trimRight(header.substr(2, 8)), {}};
    EXPECT_EQ(bytes.substr(at, 2), "T\xFE");
    at += 2;
    // Each cell is a hotkey or blank, a blank, and a name padded to 14 characters.
    for (size_t i = 0; i < count; ++i, at += 16) page.references.push_back(bytes.substr(at, 16));
    EXPECT_EQ(bytes.substr(at, 2), "\r\n") << page.name;
    at += 2;
    pages.push_back(page);
  }
  return pages;
}

TEST(ShippedData, PagesNameToolsThatExistWithDistinctHotkeys) {
  std::vector<Page> pages = parsePages();
  ASSERT_FALSE(pages.empty());
  std::map<std::string, Tool> tools = parseTools("kz_tools.kz_");
  std::vector<std::string> names;
  for (const Page& p : pages) {
    names.push_back(upper(p.name));
    EXPECT_LE(p.references.size(), 16u) << p.name;
    std::set<char> hotkeys;
    for (const std::string& r : p.references) {
      char hotkey = r[0];
      EXPECT_TRUE(hotkey == ' ' || (hotkey >= 'A' && hotkey <= 'Z')) << r;
      EXPECT_EQ(r[1], ' ');
      if (hotkey != ' ') {
        // insert().second is false when the letter is already in the set. The set is new for each
        // page, so two pages may share a letter, and blanks never enter it.
        EXPECT_TRUE(hotkeys.insert(hotkey).second) << p.name << " hotkey twice: " << hotkey;
      }
      EXPECT_EQ(tools.count(upper(text::trimRight(r.substr(2)))), 1u) << p.name << ": " << r;
    }
  }
  // The example page is the one a new installation shows: the first in name order.
  EXPECT_EQ(*std::min_element(names.begin(), names.end()), "EXAMPLES");
  EXPECT_GE(pages[0].references.size(), 5u);
}

TEST(ShippedData, JobsFileHoldsOnlyItsLeadingLine) {
  std::string bytes = readDist("kz_jobs!.kz_");
  std::vector<std::string> lines = crlfLines(bytes, "kz_jobs!.kz_");
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_FALSE(lines[0].empty());
  EXPECT_NE(lines[0][0], 'S');
  EXPECT_NE(lines[0][0], ' ');
  // Searches the raw bytes, so the pair is found wherever it stands, not just at the start of a
  // line.
  EXPECT_EQ(bytes.find("S\xFE"), std::string::npos);
}

TEST(ShippedData, TextFilesAreDosTextTheViewerShowsWhole) {
  for (const char* name :
       {"vortalix.kz_", "notice.kz_", "hello.kz_", "summary.kz_", "changes.kz_", "kz_acts.kz_", "install.txt"}) {
    std::string bytes = readDist(name);
    EXPECT_FALSE(bytes.empty()) << name;
    for (const std::string& l : crlfLines(bytes, name)) {
      EXPECT_LE(l.size(), 80u) << name << ": " << l;
      // The line ends are already cut off, so this refuses tabs and other control characters, DEL,
      // and bytes above 127.
      for (unsigned char c : l) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << name << ": " << l;
    }
  }
}

// INSTALL.TXT, which the installer asks an upgrader to read, lists what it copies under
// the number of its place in the copy order.
TEST(ShippedData, InstallTextListsTheFilesInTheInstallersOrder) {
  std::string text = readDist("install.txt");
  for (size_t i = 0; i < installer::kDistributionFiles.size(); ++i) {
    // Built from the installed name, not the source name in dist. Only the entry is put in
    // capitals, so the text must itself list the files in capitals.
    std::string entry = std::to_string(i + 1) + " " + upper(std::string(installer::kDistributionFiles[i]));
    EXPECT_NE(text.find(entry), std::string::npos) << entry;
  }
}

TEST(ShippedData, IconFileIsAValidIcon) {
  std::string ico = readDist("kzephi.kz_");
  // Values are stored low byte first. The uint8_t casts keep a byte such as 0xAA from being
  // sign-extended and filling the upper bits.
  auto u16 = [&](size_t at) { return uint16_t(uint8_t(ico[at]) | uint8_t(ico[at + 1]) << 8); };
  auto u32 = [&](size_t at) { return uint32_t(u16(at) | uint32_t(u16(at + 2)) << 16); };
  // 6 bytes of file header, one 16-byte directory entry and the 40-byte bitmap header. The single
  // entry starts at 6, so its size and offset fields are at 14 and 18.
  ASSERT_GE(ico.size(), 22u + 40u);
  EXPECT_EQ(u16(0), 0);
  EXPECT_EQ(u16(2), 1);  // icon, not cursor
  ASSERT_EQ(u16(4), 1);
  uint32_t size = u32(6 + 8), offset = u32(6 + 12);
  EXPECT_EQ(offset + size, ico.size());
  EXPECT_EQ(u32(offset), 40u);                          // BITMAPINFOHEADER
  EXPECT_EQ(u32(offset + 4), uint8_t(ico[6]));          // width as in the directory
  EXPECT_EQ(u32(offset + 8), 2u * uint8_t(ico[7]));     // colour and mask halves
  uint16_t bits = u16(offset + 14);
  uint32_t width = u32(offset + 4), height = u32(offset + 8) / 2;
  // Bitmap rows are padded to whole 32-bit words. For 32 pixels of 4 bits, (128 + 31) / 32 * 4
  // gives 16 bytes, and the one-bit mask row 4.
  uint32_t rowBytes = (width * bits + 31) / 32 * 4, maskRow = (width + 31) / 32 * 4;
  uint32_t palette = bits <= 8 ? (1u << bits) * 4 : 0;
  // For a 32 x 32 image of 16 colours: 40 + 64 + 32 * (16 + 4) = 744.
  EXPECT_EQ(size, 40 + palette + height * (rowBytes + maskRow));
}

// The manual section each help key opens: the shell searches the manual from its top for
// the text and shows the first hit, then (with "A" in %W) the next one.
struct HelpSearch {
  std::string text;
  int hit;  // which occurrence is the section: 1 the first, 2 the second
};

std::vector<HelpSearch> helpSearches() {
  std::vector<HelpSearch> searches;
  // Drops the padding blank and puts the chapter in front, so "2.3 " becomes "8.2.3"; a text that
  // starts with "&" is searched as it stands. The result is a plain substring, so "8.3.1" also
  // matches "8.3.10" and the wanted section has to come first in the manual.
  auto menu = [&](const char* prefix, std::initializer_list<const char*> sections) {
    for (const char* s : sections) {
      std::string section = text::trimRight(s);
      searches.push_back({section[0] == '&' ? section : prefix + section, 1});
    }
  };
  // The common keys, the main menu and menus 1 to 5, then the tool editor's menu.
  menu("8.", {"2.3 ", "8.9 ", "8.8 ", "2.1 ", "8.4 ", "8.5 ", "8.6 ", "& Sy", "3.15", "3.16"});
  menu("8.", {"3.1", "3.2", "3.3", "3.4", "3.5", "3.6", "3.7", "3.8", "3.9", "3.10", "3.11", "3.12",
              "3.13", "3.14", "3.17", "3.18", "3.19", "3.20", "3.21"});
  menu("8.", {"4.1", "4.3", "4.4", "4.5", "4.6", "4.7", "4.8", "4.9", "4.10", "4.11", "4.12", "4.13"});
  menu("8.", {"5.1", "5.2", "5.3", "5.4", "5.5", "5.6", "5.7", "5.8"});
  menu("8.", {"6.1", "6.2", "6.4", "6.5", "6.6", "6.7", "6.8", "6.9", "6.10"});
  menu("8.", {"7.1", "7.2", "7.3", "7.4", "7.5", "7.6", "7.7"});
  menu("8.", {"8.1", "8.2", "8.3", "8.7", "8.10"});
  menu("12.", {"4.1", "4.2", "4.3", "4.4", "4.5", "4.6", "4.7", "4.8", "4.9", "4.10", "4.11",
               "4.12", "4.13", "4.14", "4.15", "4.16", "4.17", "4.18", "4.19"});
  // The tool editor's format information and the job list's, both with "A" after them.
  searches.push_back({"12.3", 2});
  searches.push_back({"14.2", 2});
  // The HELP page's tools.
  for (const auto& [name, tool] : parseTools("kz_tools.kz_")) {
    for (const std::string& l : tool.lines) {
      if (l[1] == 'S' && l.substr(3, 4) == "%U=") searches.push_back({l.substr(7), 1});
    }
  }
  return searches;
}

TEST(ShippedData, EveryHelpSectionIsFoundAtItsHeading) {
  std::string manual = upper(readDist("vortalix.kz_"));
  std::vector<HelpSearch> searches = helpSearches();
  // The lists written out in helpSearches give 89 entries and the two second-hit searches make 91,
  // so this holds even before the tools file adds its own.
  ASSERT_GT(searches.size(), 90u);
  for (const HelpSearch& s : searches) {
    size_t at = std::string::npos;
    // Each further round starts just past the previous hit, so hit = 2 lands on the second
    // occurrence. Manual and text are both in capitals, which makes the search ignore case.
    for (int n = 0; n < s.hit; ++n) at = manual.find(upper(s.text), at == std::string::npos ? 0 : at + s.text.size());
    ASSERT_NE(at, std::string::npos) << s.text;
    size_t lineBegin = manual.rfind('\n', at) + 1;  // npos + 1 is 0
    // A numbered section starts its heading; "& Sy" stands inside one.
    bool atHeading = s.text[0] == '&' ? std::isdigit(static_cast<unsigned char>(manual[lineBegin])) != 0
                                      : lineBegin == at;
    EXPECT_TRUE(atHeading) << s.text << " is first found inside: "
                           << manual.substr(lineBegin, 60);
  }
  // The manual was put in capitals above, so this text must be too. The leading line feed ties it
  // to the start of a line.
  EXPECT_NE(manual.find("\nCHAPTER 15  VALID NAMES FOR FILES, TOOLS, ETC."), std::string::npos);
}

}  // namespace
