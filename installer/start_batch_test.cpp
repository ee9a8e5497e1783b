// Tests of the start batch texts and the directory form they use.
#include "installer/start_batch.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

TEST(StartBatch, DirectoryFormDropsTrailingBlanksAndBackslashAndRaisesTheDrive) {
  struct Case {
    const char* entered;
    const char* dir;
  } cases[] = {
      {"C:\\VORTALIX", "C:\\VORTALIX"},
      {"d:\\util\\shell\\", "D:\\util\\shell"},
      {"D:\\UTIL\\SHELL\\  ", "D:\\UTIL\\SHELL"},
      {"e:\\a b  ", "E:\\a b"},
  };
  for (const Case& c : cases) EXPECT_EQ(batchDirectory(c.entered), c.dir) << c.entered;
}

TEST(StartBatch, ZephBatIsExactWithNoLineEndAfterTheLastLine) {
  const std::string expected =
      "@REM DO NOT EDIT ZEPH.BAT or ZEPHX.BAT!!\r\n"
      "@echo off\r\n"
      "set xdirs_depth=F0\r\n"
      "set xdirs_dir=12345678.123\r\n"
      "set zeph_answer=?\r\n"
      "if \"%1\"==\"v\" goto kz_end\r\n"
      "if \"%1\"==\"w\" goto kz_win\r\n"
      "call C:\\VORTALIX\\zephx.bat 1 1 2 %1 %1 %2 %3 %4 %5 %6 %7\r\n"
      "set xdirs_dir=12345678.123\r\n"
      "goto kz_end\r\n"
      ":kz_win\r\n"
      "win %2 %3 %4 %5 %6 %7 %8 %9\r\n"
      ":kz_end";
  EXPECT_EQ(zephBat("C:\\VORTALIX"), expected);
}

TEST(StartBatch, ZephxBatPutsTheDirectoryInEveryCall) {
  const std::string expected =
      "@echo off\r\n"
      "shift\r\n"
      "if not \"%4\"==\"\" D:\\UTIL\\SHELL\\zephkey /CF9 %5 %6 %7 %8 %9/R\r\n"
      "D:\\UTIL\\SHELL\\kz_main.exe %0\r\n"
      "if errorlevel 102 shift\r\n"
      "if errorlevel 100 goto runx\r\n"
      "goto kz_exit\r\n"
      ":runx\r\n"
      "call D:\\UTIL\\SHELL\\kz_runx.bat\r\n"
      "if \"%3\"==\"x\" goto kz_exit\r\n"
      "shift\r\n"
      "D:\\UTIL\\SHELL\\zephx.bat %0 1 2\r\n"
      ":kz_exit\r\n"
      "cls";
  EXPECT_EQ(zephxBat(batchDirectory("D:\\UTIL\\SHELL\\")), expected);
}

}  // namespace
}  // namespace installer
