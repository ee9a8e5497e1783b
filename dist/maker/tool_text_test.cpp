// Tests of the readable tool source and what it becomes.
#include "dist/maker/tool_text.h"

#include <gtest/gtest.h>

namespace distmaker {
namespace {

// Compares the output of makeToolsFile with bytes written out by hand, then feeds it sources that
// each break one rule. A refused source in the table must give both a false result and a message.
TEST(ToolText, WritesHeadersAndLinesInTheToolsFileForm) {
  std::string out, error;
  ASSERT_TRUE(makeToolsFile("first ;v3.0 \\0\n"
                            "// a comment\n"
                            "tool 23 SYS_VIEW\n"
                            "- D View it.   \n"
                            "pf # type %i\n"
                            "- G\n",
                            out, error))
      << error;
  // The length 9 keeps the zero byte and the CR LF behind it; without a length the string would
  // end at the zero. The a in the third line is the condition byte of "pf", 0x61.
  const std::string expected = std::string(";v3.0 \0\r\n", 9) +
                               " T\xFESYS_VIEW      ,\x23\r\n"
                               " D\xFEView it.\r\n"
                               "a#\xFEtype %i\r\n"
                               " G\xFE\r\n";
  EXPECT_EQ(out, expected);
}

TEST(ToolText, RefusesSourcesThatBreakTheFormat) {
  struct Case {
    const char* source;
    const char* why;
  } cases[] = {
      {"tool 00 A\n", "no first line"},
      {"first x\n- # dir\n", "line before any tool"},
      {"first x\ntool 00 FIFTEEN_CHARS_X\n", "name longer than 14"},
      {"first x\ntool 00 A\nq # dir\n", "unknown condition letter"},
      {"first x\ntool 00 A\n- X dir\n", "unknown line type"},
      {"first x\ntool 00 A\n- #dir\n", "no blank after the type"},
  };
  for (const Case& c : cases) {
    std::string out, error;
    EXPECT_FALSE(makeToolsFile(c.source, out, error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
  }
  std::string out, error;
  // 133 characters are one more than the limit, and none is a blank that would be trimmed away.
  std::string longText = "first x\ntool 00 A\n- # " + std::string(133, 'x') + "\n";
  EXPECT_FALSE(makeToolsFile(longText, out, error));
}

}  // namespace
}  // namespace distmaker
