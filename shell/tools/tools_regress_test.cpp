// The pages and tools files when damaged or missing: faults found by fuzzing, kept as tests.
#include <gtest/gtest.h>

#include "platform/pc/headless_console.h"
#include "shell/core/fatal_error.h"
#include "shell/core/record_file.h"
#include "shell/core/test_shell.h"
#include "shell/tools/pages_file.h"
#include "shell/tools/system_tools.h"
#include "shell/tools/tool_record.h"
#include "shell/tools/tools_file.h"

namespace tools {
namespace {

// The words of a text, one space between them.
std::string words(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out.push_back(c);
    else if (!out.empty() && out.back() != ' ') out.push_back(' ');
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<ToolReference> references(size_t n) {
  std::vector<ToolReference> refs;
  for (size_t i = 0; i < n; ++i) refs.push_back({i % 3 ? static_cast<char>('A' + i % 26) : ' ', "TOOL" + std::to_string(i)});
  return refs;
}

// A page at 43 or 50 rows has a reference line longer than one 500-byte line read;
// compaction must copy it whole, not cut it into two lines.
TEST(ToolsRegress, CompactionKeepsReferenceLinesLongerThanOneRead) {
  for (size_t count : {31u, 32u, 34u, 41u}) {
    SCOPED_TRACE(count);
    core::testing::TestShell fixture;
    auto& [home, console, shell] = fixture;
    DataFiles data;
    shell.layout.extraRows = 25;
    home.write("KZ_PAGES.DAT", encodePageRecord("Big", references(count)) + encodePageRecord("Next", references(41)));
    data.pages = core::openSystemFile(shell, kPagesFileName, dos::Access::ReadWrite);
    PageState pages;
    loadPageList(shell, data, pages);
    shell.window(core::kPagesWindow).currentIndex = 1;
    loadCurrentPage(shell, data, pages);
    ASSERT_EQ(pages.refs.size(), count);

    shell.settings.setDeletedPages(kPageCompactionLimit - 1);
    pages.modified = true;
    writeCurrentPage(shell, data, pages);  // the twentieth deletion: compacts
    ASSERT_EQ(shell.settings.deletedPages(), 0);
    core::closeFile(data.pages);
    EXPECT_EQ(home.read("KZ_PAGES.DAT"), encodePageRecord("Next", references(41)) + encodePageRecord("Big", references(count)));
  }
}

// A P line whose text merely looks like a digest (0xFF and 64 characters that are not
// lower-case hex digits) is a password in clear and must be written as its digest.
TEST(ToolsRegress, PasswordThatLooksLikeADigestIsNotWrittenInClear) {
  std::string clear = "\xFF" + std::string(64, 'Z');
  std::string encoded = encodeCommandLine({kConditionBase, 'P', clear});
  EXPECT_EQ(encoded.substr(3, 65), passwordDigestText(clear));
  EXPECT_TRUE(passwordMatches(clear, clear));
  EXPECT_FALSE(passwordMatches(clear, "Z"));
}

// A damaged file whose last line has no CR LF: a record appended to it must still start a
// line of its own, or the next compaction drops it together with the line it was glued to.
TEST(ToolsRegress, RecordAppendedAfterAnUnendedLastLineSurvivesCompaction) {
  core::testing::TestShell fixture;
  auto& [home, console, shell] = fixture;
  DataFiles data;

  // Lines end at a CR: a lone LF does not end one.
  std::string tool = encodeHeaderLine({"OLD", 0});
  home.write("KZ_TOOLS.DAT", std::string(";v3.0 \0\r\n", 9) + tool.substr(0, tool.size() - 2) + "\n");
  data.tools = core::openSystemFile(shell, kToolsFileName, dos::Access::ReadWrite);
  shell.settings.setDeletedTools(kToolCompactionLimit - 1);
  std::vector<ToolLine> lines = {{kConditionBase, '#', "copy a b"}};
  saveTool(shell, data, {"OLD", 1}, lines);  // the tenth deletion, then the append compacts
  ToolHeader header;
  std::vector<ToolLine> read;
  ASSERT_TRUE(loadTool(shell, data, "OLD", header, read));
  EXPECT_EQ(header.flags, 1);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "copy a b");

  std::string page = encodePageRecord("Main", references(2));
  home.write("KZ_PAGES.DAT", page.substr(0, page.size() - 2));
  data.pages = core::openSystemFile(shell, kPagesFileName, dos::Access::ReadWrite);
  PageState pages;
  loadPageList(shell, data, pages);
  shell.window(core::kPagesWindow).currentIndex = 1;
  loadCurrentPage(shell, data, pages);
  ASSERT_EQ(pages.refs, references(2));
  shell.settings.setDeletedPages(kPageCompactionLimit - 1);
  pages.refs = references(3);
  pages.modified = true;
  writeCurrentPage(shell, data, pages);
  loadCurrentPage(shell, data, pages);
  EXPECT_EQ(pages.refs, references(3));
}

// An older tools file with no kzephtls.sys to update it from: the fatal system-file
// message, and the tools file as it was (no system tool deleted first).
TEST(ToolsRegress, MissingSystemToolsFileIsFatalAndChangesNothing) {
  core::testing::TestShell fixture;
  auto& [home, console, shell] = fixture;
  DataFiles data;
  std::string old = ";v2.1 x\r\n" + encodeHeaderLine({"SYS_VIEW", 3}) + encodeCommandLine({kConditionBase, '#', "view %i"});
  home.write("KZ_TOOLS.DAT", old);
  data.tools = core::openSystemFile(shell, kToolsFileName, dos::Access::ReadWrite);
  console.pushKey(input::key::Enter);  // "Tool file prior to version 3.0 found..."
  console.pushKey(input::key::Enter);  // the fatal message
  EXPECT_THROW(updateSystemTools(shell, data), core::FatalExit);
  // The box as it was shown, its lines joined, spacing and the frame left out.
  std::string shown;
  for (int row = 0; row < 25; ++row) shown += console.display.frame().readText(row, 20, 38) + " ";
  EXPECT_NE(words(shown).find(words(core::systemFileMessage("kzephtls.sys", dos::Error::FileNotFound))),
            std::string::npos)
      << shown;
  core::closeFile(data.tools);
  EXPECT_EQ(home.read("KZ_TOOLS.DAT"), old);
}

}  // namespace
}  // namespace tools
