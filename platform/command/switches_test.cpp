// One parser for the switch tables: flags, switches with values, the first refused.
#include "platform/command/switches.h"

#include <gtest/gtest.h>

namespace command {
namespace {

struct Options {
  bool subfolders = false;
  bool quiet = false;
  int lines = 0;
};

// "/S" and "/Q" are flags; "/L" takes a number of lines; "/LONG" is a flag of its own,
// so it comes first.
constexpr SwitchRow<Options> kRows[] = {
    {"/S", &Options::subfolders},
    {"/Q", &Options::quiet},
    {"/L", nullptr,
     [](Options& o, std::string_view rest) -> SwitchValue {
       if (rest == "ONG") return {SwitchValue::NotMine};
       if (rest.empty() || rest.find_first_not_of("0123456789") != std::string_view::npos)
         return {SwitchValue::Refused, "Lines must be a number"};
       o.lines = std::stoi(std::string(rest));
       return {SwitchValue::Taken};
     }},
};

TEST(SwitchesTest, TableReadsFlagsValuesAndStopsAtTheFirstRefused) {
  const struct {
    const char* args;
    bool subfolders, quiet;
    int lines;
    std::vector<std::string> names;
    const char* bad;
    const char* error;
  } cases[] = {
      {" a.txt /s b.txt", true, false, 0, {"a.txt", "b.txt"}, "", ""},
      {" /q/s /l25 x", true, true, 25, {"x"}, "", ""},
      {" /L7", false, false, 7, {}, "", ""},
      {" a /x b", false, false, 0, {"a"}, "/X", ""},                          // no row knows it
      {" /lx /s", false, false, 0, {}, "/LX", "Lines must be a number"},     // refused value
      {" /long", false, false, 0, {}, "/LONG", ""},                          // not /L's after all
      {" /ss", false, false, 0, {}, "/SS", ""},                              // a flag is whole
  };
  for (const auto& c : cases) {
    Options o;
    SwitchesRead read = readSwitches<Options>(c.args, kRows, o);
    EXPECT_EQ(read.names, c.names) << c.args;
    EXPECT_EQ(read.bad, c.bad) << c.args;
    EXPECT_EQ(read.error, c.error) << c.args;
    EXPECT_EQ(read.ok(), std::string(c.bad).empty()) << c.args;
    EXPECT_EQ(o.subfolders, c.subfolders) << c.args;
    EXPECT_EQ(o.quiet, c.quiet) << c.args;
    EXPECT_EQ(o.lines, c.lines) << c.args;
  }
}

}  // namespace
}  // namespace command
