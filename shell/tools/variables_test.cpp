// Expansion, S lines and file-name patterns of the % variables.
#include "shell/tools/variables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

namespace tools {
namespace {

// Checks expansion, batch lines, file-name patterns and S lines, largely through tables of input
// and expected text. Fixture supplies the variables' values, and its lookup() is what the
// functions under test call for each letter. A test that needs a special value changes the map
// first. Letters without an entry read as empty text.
struct Fixture {
  // The blank after "notes.doc" and those around "two words" show that only trailing blanks are
  // trimmed from a value.
  std::map<char, std::string> values{{'1', "readme.txt"}, {'2', "ab"},       {'D', "C:\\"},
                                     {'T', "C:\\DOS"},    {'I', "notes.doc "}, {'M', "*.*"},
                                     {'U', "  two words  "}, {'Z', "C:\\VORTALIX"}};
  VariableLookup lookup() const {
    // The lookup points back at this fixture, so the fixture must outlive it; later changes to
    // `values` are seen.
    return [this](char c) {
      auto it = values.find(c);
      return it == values.end() ? std::string() : it->second;
    };
  }
};

TEST(ExpandVariables, Cases) {
  Fixture f;
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"%1U", "README.TXT"},
      {"%1E", "txt"},
      {"%1UE", "TXT"},
      {"%1EU", "txtU"},
      {"%1u and %1e", "README.TXT and txt"},
      {"%D\\NAME", "C:\\NAME"},
      {"%T\\X", "C:\\DOS\\X"},
      {"%DE", ""},
      {"%Q", "Q"},
      {"end%", "end"},
      {"100%%", "100%"},
      {"%%1", "%1"},
      {"copy %I %T", "copy notes.doc C:\\DOS"},
      {"[%U]", "[  two words]"},
      {"%Z\\kz_runx.bat", "C:\\VORTALIX\\kz_runx.bat"},
      {"%2E", ""},
      {"no variables", "no variables"},
  };
  // Printing the input names the row that failed.
  for (const Case& c : cases) EXPECT_EQ(expandVariables(c.in, f.lookup()), c.out) << c.in;
}

TEST(ExpandVariables, IsOnePassAndEndsWithCrLfWhenAsked) {
  Fixture f;
  // A second pass would find the "%2" and give "xab".
  f.values['1'] = "%2";
  EXPECT_EQ(expandVariables("x%1", f.lookup(), true), "x%2\r\n");
}

TEST(ExpandBatchLine, DoublesThePercentSignsOfValuesOnly) {
  Fixture f;
  // The signs inside the value are doubled, while the pairs written in the line itself, as around
  // COMSPEC, shrink to single ones for the interpreter to expand.
  f.values['1'] = "%PATH%.TXT";
  f.values['I'] = "%%.TXT";
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"type %1", "type %%PATH%%.TXT\r\n"},
      {"echo [%I]", "echo [%%%%.TXT]\r\n"},
      {"%1E", "TXT\r\n"},
      {"%%COMSPEC%% /c %2", "%COMSPEC% /c ab\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(expandBatchLine(c.in, f.lookup()), c.out) << c.in;
}

TEST(RewriteFileName, Patterns) {
  // In the "NEW*" row the three literals use up "rea", so the star copies only "dme". In the
  // "A:x?" row the drive is kept, "x" replaces "r" and "?" copies "e".
  struct Case {
    const char* source;
    const char* pattern;
    const char* out;
  } cases[] = {
      {"readme.txt", "C:\\BAK\\*.BAK", "C:\\BAK\\readme.BAK"},
      {"readme.txt", "~*", "eadme"},
      {"ab", "??", "ab"},
      {"ab", "???X", "ab"},  // the source ends: the zero ends the result
      {"a.b", "???", "a.b"},
      {"readme.txt", "*.*", "readme.txt"},
      {"readme", "*.OLD", "readme.OLD"},
      {"readme.txt", "A:x?", "A:xe"},
      {"readme.txt", "NEW*", "NEWdme"},
      {"ab.c", "XYZ.?", "XYZ.c"},  // a literal never consumes the "."
  };
  for (const Case& c : cases) EXPECT_EQ(rewriteFileName(c.source, c.pattern), c.out) << c.pattern;
}

TEST(ParseSetLine, AssignsCutsAndIgnores) {
  Fixture f;
  // The two leading blanks are dropped before the cut, so the 12 characters kept start at A.
  auto a = parseSetLine("%1=  ABCDEFGHIJKLMNOPQRST", f.lookup());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->letter, '1');
  EXPECT_EQ(a->value, "ABCDEFGHIJKL");

  a = parseSetLine("%o=%I|C:\\BAK\\*.BAK", f.lookup());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->letter, 'O');
  EXPECT_EQ(a->value, "C:\\BAK\\notes");  // cut to 12 characters

  // The same 16-character result as for %O fits whole here, because T holds 65.
  a = parseSetLine("%t=%I|C:\\BAK\\*.BAK", f.lookup());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->value, "C:\\BAK\\notes.BAK");

  EXPECT_FALSE(parseSetLine("%1 no equals sign", f.lookup()));
  EXPECT_FALSE(parseSetLine("%D=C:\\", f.lookup()));  // not settable
  EXPECT_FALSE(parseSetLine("%", f.lookup()));
}

TEST(ParseSetLine, EachLetterInEitherCaseSetsItsVariableCutToItsSize) {
  struct Case {
    char letter;
    size_t kept;  // 0: an S line cannot set it
  };
  const Case cases[] = {{'I', 12}, {'1', 12}, {'2', 12}, {'O', 12}, {'U', 65}, {'W', 65}, {'T', 65}, {'D', 0},
                        {'M', 0},  {'Z', 0},  {'A', 0},  {'R', 0},  {'%', 0},  {'X', 0},  {'3', 0}};
  Fixture f;
  // 70 characters are more than the largest capacity, 65, so the cut shows for each settable
  // letter.
  const std::string value(70, 'v');
  for (const Case& c : cases) {
    // The cast keeps tolower() within its allowed range where char is signed. Digits and "%" have
    // no lower case and are simply tried twice.
    for (char letter : {c.letter, char(std::tolower(static_cast<unsigned char>(c.letter)))}) {
      auto a = parseSetLine(std::string("%") + letter + "=" + value, f.lookup());
      if (c.kept == 0) {
        EXPECT_FALSE(a) << letter;
        // There is no assignment to look into for these letters.
        continue;
      }
      ASSERT_TRUE(a) << letter;
      EXPECT_EQ(a->letter, c.letter);
      EXPECT_EQ(a->value, value.substr(0, c.kept)) << letter;
    }
  }
}

}  // namespace
}  // namespace tools
