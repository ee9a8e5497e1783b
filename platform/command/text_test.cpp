// Tests of the interpreter's parsing pieces: substitution, parameters, redirection,
// command words, labels and wildcard names.
#include <gtest/gtest.h>

#include "platform/command/batch_file.h"
#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/command/expand.h"
#include "platform/command/program_words.h"
#include "platform/command/redirection.h"
#include "platform/command/wildcard_name.h"

namespace command {
namespace {

// Feeds fixed strings to the interpreter's text functions and compares what comes back; no program
// is run and no file is read. Most tests walk a table of cases and stream the input into each
// check, so a failure names its row. A BatchFile is filled by hand where state matters: its
// parameters and shift steer substitution, and its lines and next position show where a label
// search lands.
TEST(ExpandTest, SubstitutesParametersVariablesAndPercent) {
  BatchFile b;
  b.params = {"ZEPHX", "1", "1", "2"};
  // Answers for HOME in any case and has no value for other names, so %UNSET% must vanish from the
  // line instead of staying as typed.
  auto env = [](std::string_view name) -> std::optional<std::string> {
    if (equalsNoCase(name, "home")) return "C:\\VORT";
    return std::nullopt;
  };
  // A parameter past the last one gives nothing, and a '%' that opens no name is dropped alone.
  // "%%%1%%" reads from the left as "%%", "%1", "%%" and so gives "%", "1", "%".
  struct Case {
    const char* line;
    const char* expected;
  } cases[] = {
      {"%0 %1 %3", "ZEPHX 1 2"},
      {"[%4][%9]", "[][]"},
      {"%HOME%\\kz_main.exe", "C:\\VORT\\kz_main.exe"},
      {"x%UNSET%y", "xy"},
      {"100%% done", "100% done"},
      {"50% off", "50 off"},
      {"end%", "end"},
      {"%%%1%%", "%1%"},
  };
  for (const auto& c : cases) EXPECT_EQ(expandBatchLine(c.line, b, env), c.expected) << c.line;
  // Shifting moves %0 as well: with 2, %0 is params[2] = "1", %1 is params[3] = "2", and %2 lies
  // past the end and is empty.
  b.shift = 2;
  EXPECT_EQ(expandBatchLine("%0-%1-%2", b, env), "1-2-");
}

TEST(ParametersTest, DosSeparatorsAndNoQuoting) {
  // Separators at either end of the line make no empty words.
  EXPECT_EQ(splitBatchParameters(" a,b;c=d\te "), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(splitBatchParameters("\"a b\""), (std::vector<std::string>{"\"a", "b\""}));
  EXPECT_TRUE(splitBatchParameters("  ").empty());
}

// Before every '/', quotes and blanks or not: how UNDELETE's words and COPYCMD are read.
TEST(ParametersTest, SplitAtSlashes) {
  EXPECT_EQ(splitAtSlashes("*.TXT/LIST"), (std::vector<std::string>{"*.TXT", "/LIST"}));
  EXPECT_EQ(splitAtSlashes("/a//b\"/Y c\""), (std::vector<std::string>{"/a", "/", "/b\"", "/Y c\""}));
  EXPECT_TRUE(splitAtSlashes("").empty());
}

TEST(RedirectionTest, TakesOperatorsOutOfTheLine) {
  // Only the operator, the blanks after it and the file name leave the line. SORT therefore keeps
  // two blanks, the one before '<' and the one before '>'. The last row fails and must give the
  // whole line back as the command.
  struct Case {
    const char* line;
    bool ok;
    const char* command;
    const char* input;
    const char* output;
    bool append;
  } cases[] = {
      {"ECHO hi > OUT.TXT", true, "ECHO hi ", "", "OUT.TXT", false},
      {"ECHO hi>>LOG", true, "ECHO hi", "", "LOG", true},
      {"SORT < IN.TXT > OUT.TXT", true, "SORT  ", "IN.TXT", "OUT.TXT", false},
      {"ECHO \"a>b\"", true, "ECHO \"a>b\"", "", "", false},
      {"ECHO hi >", false, "ECHO hi >", "", "", false},
  };
  for (const auto& c : cases) {
    Redirection r;
    EXPECT_EQ(parseRedirection(c.line, r), c.ok) << c.line;
    EXPECT_EQ(r.command, c.command) << c.line;
    EXPECT_EQ(r.input, c.input) << c.line;
    EXPECT_EQ(r.output, c.output) << c.line;
    EXPECT_EQ(r.append, c.append) << c.line;
  }
  EXPECT_EQ(splitPipeline("TYPE A | SORT | MORE").size(), 3u);
  EXPECT_EQ(splitPipeline("ECHO \"a|b\"").size(), 1u);
}

TEST(CommandWordTest, InternalNamesEndAtDotsAndBackslashes) {
  // The character that ends an internal name stays at the front of the rest, so "ECHO." leaves
  // ".". CDROM.EXE and ECHOES begin like internal names but must not be taken for them.
  struct Case {
    const char* line;
    const char* name;
    const char* rest;
    bool internal;
  } cases[] = {
      {"echo hi", "echo", " hi", true},
      {"ECHO.", "ECHO", ".", true},
      {"cd..", "cd", "..", true},
      {"CD\\DOS", "CD", "\\DOS", true},
      {"  DIR/W", "DIR", "/W", true},
      {"C:\\VORT\\kz_main.exe 1", "C:\\VORT\\kz_main.exe", " 1", false},
      {"CDROM.EXE", "CDROM.EXE", "", false},
      {"ECHOES", "ECHOES", "", false},
  };
  for (const auto& c : cases) {
    CommandWord w = splitCommandWord(c.line);
    EXPECT_EQ(w.name, c.name) << c.line;
    EXPECT_EQ(std::string(w.rest), c.rest) << c.line;
    EXPECT_EQ(w.internal != nullptr, c.internal) << c.line;
  }
}

TEST(LabelTest, EightSignificantCharactersWithoutCase) {
  BatchFile b;
  b.lines = {"@echo off", ":LatestChanges", "echo one", "  :kz_end rest", "echo two"};
  // A found label sets next to the line after it: the label is at index 1, so 2.
  ASSERT_TRUE(b.gotoLabel("latestch"));
  EXPECT_EQ(b.next, 2u);
  ASSERT_TRUE(b.gotoLabel(":KZ_END"));
  EXPECT_EQ(b.next, 4u);
  // The search starts at 4, past the label, and must still find it; only LATESTCH counts.
  ASSERT_TRUE(b.gotoLabel("LATESTCHANGE"));
  EXPECT_EQ(b.next, 2u);
  // A shorter name is not a prefix match for kz_end.
  EXPECT_FALSE(b.gotoLabel("kz_en"));
  EXPECT_FALSE(b.gotoLabel("nowhere"));
}

TEST(WildcardNameTest, BuildsNewNamesFromPatterns) {
  // '?' keeps the old character at its place and '*' the rest of that part: "?X*" on ABCD gives A,
  // X, CD. A pattern without a dot drops the extension, and long parts are cut to 8 and 3.
  struct Case {
    const char* pattern;
    const char* old;
    const char* expected;
  } cases[] = {
      {"*.BAK", "REPORT.TXT", "REPORT.BAK"},
      {"NEW.TXT", "OLD.TXT", "NEW.TXT"},
      {"?X*.*", "ABCD.EF", "AXCD.EF"},
      {"*", "README.TXT", "README"},
      {"LONGERNAME.TEXT", "A.B", "LONGERNA.TEX"},
  };
  for (const auto& c : cases) EXPECT_EQ(applyNamePattern(c.pattern, c.old), c.expected) << c.pattern;
}

}  // namespace
}  // namespace command
