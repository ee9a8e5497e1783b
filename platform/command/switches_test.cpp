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
  for (const auto& c : cases) EXPECT_EQ(shown(parseSwitches(c.tail, kTable)), c.expected) << c.tail;
}

}  // namespace
}  // namespace command
