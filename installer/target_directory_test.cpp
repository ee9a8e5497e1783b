// Tests of the installation directory text check.
#include "installer/target_directory.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

TEST(TargetDirectory, TextNeedsADriveAndValidNameCharacters) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"C:\\VORTALIX", true},
      {"c:\\util\\shell", true},
      {"D:\\MY_$~!.DIR\\(1)", true},
      {"VORTALIX\\X", false},   // no drive letter
      {"\\VORTALIX", false},
      {"1:\\VORTALIX", false},
      {"C:\\VOR*TAL", false},   // wildcard
      {"C:\\A?B", false},
      {"C:\\A B", false},       // blank inside
      {"C:\\A:B", false},
      {"C:\\A/B", false},
      {"C:\\A\xE9", false},     // above 127
  };
  for (const Case& c : cases) EXPECT_EQ(validTargetText(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace installer
