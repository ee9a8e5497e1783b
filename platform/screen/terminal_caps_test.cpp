// The UTF-8 decision from a locale name, which spares loading the locale at start-up.
#include "platform/screen/terminal_caps.h"

#include <gtest/gtest.h>

namespace screen {
namespace {

TEST(TerminalCaps, Utf8FromLocaleName) {
  struct Case {
    const char* name;
    std::optional<bool> utf8;
  };
  const Case cases[] = {
      {"", true},
      {"C", true},
      {"POSIX", true},
      {"C.UTF-8", true},
      {"en_US.UTF-8", true},
      {"de_DE.utf8", true},
      {"sr_RS.UTF-8@latin", true},
      {"en_US", std::nullopt},             // its default code set is the locale's to say
      {"en_US.ISO-8859-1", std::nullopt},  // 8-bit, or not installed at all
      {"ja_JP.eucJP", std::nullopt},
      {"C.UTF-16", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8FromLocaleName(c.name), c.utf8) << c.name;
}

}  // namespace
}  // namespace screen
