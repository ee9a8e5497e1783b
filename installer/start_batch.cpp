// Texts of the start batch files with the installation directory put in.
#include "installer/start_batch.h"
#include "platform/text/letter_case.h"

#include <array>

namespace installer {
namespace {

// Where the installation directory goes in a line.
constexpr std::string_view kDir = "<D>";

constexpr std::array<std::string_view, 13> kZephLines = {
    "@REM DO NOT EDIT ZEPH.BAT or ZEPHX.BAT!!",
    "@echo off",
    "set xdirs_depth=F0",
    "set xdirs_dir=12345678.123",
    "set zeph_answer=?",
    "if \"%1\"==\"v\" goto kz_end",
    "if \"%1\"==\"w\" goto kz_win",
    "call <D>\\zephx.bat 1 1 2 %1 %1 %2 %3 %4 %5 %6 %7",
    "set xdirs_dir=12345678.123",
    "goto kz_end",
    ":kz_win",
    "win %2 %3 %4 %5 %6 %7 %8 %9",
    ":kz_end",
};

constexpr std::array<std::string_view, 14> kZephxLines = {
    "@echo off",
    "shift",
    "if not \"%4\"==\"\" <D>\\zephkey /CF9 %5 %6 %7 %8 %9/R",
    "<D>\\kz_main.exe %0",
    "if errorlevel 102 shift",
    "if errorlevel 100 goto runx",
    "goto kz_exit",
    ":runx",
    "call <D>\\kz_runx.bat",
    "if \"%3\"==\"x\" goto kz_exit",
    "shift",
    "<D>\\zephx.bat %0 1 2",
    ":kz_exit",
    "cls",
};

template <size_t N>
std::string joinLines(const std::array<std::string_view, N>& lines, std::string_view dir) {
  std::string out;
  for (size_t i = 0; i < N; ++i) {
    std::string_view line = lines[i];
    if (size_t at = line.find(kDir); at != std::string_view::npos) {
      out.append(line.substr(0, at)).append(dir).append(line.substr(at + kDir.size()));
    } else {
      out.append(line);
    }
    if (i + 1 < N) out.append("\r\n");
  }
  return out;
}

}  // namespace

std::string batchDirectory(std::string_view entered) {
  std::string dir(entered);
  while (!dir.empty() && (dir.back() == ' ' || dir.back() == '\\')) dir.pop_back();
  if (!dir.empty()) dir[0] = text::upper(dir[0]);
  return dir;
}

std::string zephBat(std::string_view dir) { return joinLines(kZephLines, dir); }
std::string zephxBat(std::string_view dir) { return joinLines(kZephxLines, dir); }

}  // namespace installer
