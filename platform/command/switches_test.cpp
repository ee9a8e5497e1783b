// The switch parser against a table shaped like the programs' own.
#include "platform/command/switches.h"

#include <gtest/gtest.h>

namespace command {
namespace {

enum { kS, kE, kNotY, kY, kDate, kAttr, kLb, kL, kLines };
constexpr Switch kTable[] = {
    {"S", kS},    {"E", kE}, {"-Y", kNotY}, {"Y", kY}, {"D", kDate, SwitchValue::Text}, {"A", kAttr, SwitchValue::Text},
    {"LB", kLb, SwitchValue::Number}, {"L", kL}, {"", kLines, SwitchValue::Number},
};

// The switches as "id=value" words, the names, and the unknown switch, in one line.
std::string shown(const ProgramArgs& a) {
  std::string r;
  for (const auto& s : a.switches) r += std::to_string(s.id) + "=" + s.value + " ";
  r += "|";
  for (const auto& n : a.names) r += " " + n;
  return r + " |" + a.unknown;
}

TEST(SwitchesTest, ReadsEachFormAgainstTheTable) {
  struct Case {
    const char* tail;
    std::string expected;
  } cases[] = {
      {"", "| |"},
      {"/S/E", "0= 1= | |"},                                      // glued
      {"a.txt/s /e", "0= 1= | a.txt |"},                         // glued to a name, lower case
      {"A.TXT /S B.TXT", "0= | A.TXT B.TXT |"},                   // a switch after a name
      {"/-y /Y", "2= 3= | |"},
      {"/D:1-2-94 /d3-4-95", "4=1-2-94 4=3-4-95 | |"},           // a value after ':' or glued
      {"/A:h /A", "5=h 5= | |"},                                  // the value as typed, or none
      {"/LB5 /L /25 /lb", "6=5 7= 8=25 | |/lb"},                 // /lb without its number: unknown
      {"/LB0 /007", "6=0 8=007 | |"},                           // the digits as typed
      {"/LB-1", "| |/LB-1"},
      {"/S x /Q y /E", "0= | x |/Q"},                            // the words stop at the unknown one
      {"/SE", "| |/SE"},
      {"\"a /S\" /E", "1= | \"a /S\" |"},                         // quotes keep a slash in the name
      {"/", "| |/"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(parseSwitches(c.tail, {kTable})), c.expected) << c.tail;
}

// The forms a row may ask for beyond the plain ones, each switch shown as
// "id[-]=value@names before(the switch as typed)", where "-" marks "/-X".
TEST(SwitchesTest, ReadsNegatedNextWordAndAnySwitch) {
  enum { kWide, kNotYes, kYes, kModule, kOther };
  constexpr Switch table[] = {
      {"W", kWide, SwitchValue::Text, kNegatable}, {"-Y", kNotYes}, {"Y", kYes},
      {"M", kModule, SwitchValue::NextWord},       {"", kOther, SwitchValue::Text},
  };
  auto show = [](const ProgramArgs& a) {
    std::string r;
    for (const auto& s : a.switches)
      r += std::to_string(s.id) + (s.off ? "-" : "") + "=" + s.value + "@" + std::to_string(s.namesBefore) + "(" + s.word + ") ";
    r += "|";
    for (const auto& n : a.names) r += " " + n;
    return r + " |" + a.unknown;
  };
  struct Case {
    const char* tail;
    std::string expected;
  } cases[] = {
      {"/w /-W:x /-w", "0=@0(/w) 0-=x@0(/-W:x) 0-=@0(/-w) | |"},
      {"/-y /y", "1=@0(/-y) 2=@0(/y) | |"},                           // a row named "-Y" is not a negated Y
      {"/-", "4=-@0(/-) | |"},                                        // "-" alone names no switch
      {"/m name x", "3=name@0(/m) | x |"},                            // the value is the next word
      {"/M:name x", "3=name@0(/M:name) | x |"},
      {"/m /w", "3=/w@0(/m) | |"},                                    // whatever that word is
      {"/m", "3=@0(/m) | |"},
      {"/mx /q/Z: x /", "4=mx@0(/mx) 4=q@0(/q) 4=Z:@0(/Z:) 4=@1(/) | x |"},  // any other switch: the words go on
      {"a /w b /y", "0=@1(/w) 2=@2(/y) | a b |"},                      // where each stood among the names
  };
  for (const auto& c : cases) EXPECT_EQ(show(parseSwitches(c.tail, {table})), c.expected) << c.tail;
}

// With the switches first, the first name ends them: the words after it stay as typed,
// switches too; a program that cuts its own words has them read as given.
TEST(SwitchesTest, SwitchesFirstAndOwnWords) {
  const SwitchTable first{kTable, true};
  ProgramArgs a = parseSwitches("/S /e prog /S x /Q", first);
  EXPECT_EQ(shown(a), "0= 1= | prog /S x /Q |");
  EXPECT_EQ(shown(parseSwitches("/Q prog", first)), "| |/Q");
  const std::vector<std::string> words = {"a/S", "/S/E", "/E"};
  EXPECT_EQ(shown(parseSwitches(words, {kTable})), "| a/S |/S/E");
}

}  // namespace
}  // namespace command
