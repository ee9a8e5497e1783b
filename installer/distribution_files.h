// The files the installer copies, in copy order, and how each one's source is named.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace installer {

// Target names as they land in the installation directory. An upgrade copies only the
// first kUpgradeFileCount, so the user's pages, tools and jobs are left alone.
inline constexpr std::array<std::string_view, 16> kDistributionFiles = {
    "kz_main.exe", "kzephtls.sys", "vortalix.doc", "notice.me!",   "hello.txt",
    "summary.txt", "changes.txt",  "zephview.exe", "zephkey.com",  "treewalk.exe",
    "zephysno.exe", "kz_acts.txt", "kzephi.ico",   "kz_pages.dat", "kz_tools.dat",
    "kz_jobs!.dat",
};
inline constexpr int kUpgradeFileCount = 13;

// The source of a target sits in the distribution folder under the target's name with
// its last three characters replaced by "kz_" (notice.me! -> notice.kz_).
std::string sourceNameOf(std::string_view target);

}  // namespace installer
