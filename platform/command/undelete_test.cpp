// DEL into the trash and UNDELETE back, through the built doscmd on a temporary drive C:
// with a trash of its own.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <chrono>
#include <filesystem>

#include "platform/run_program/run_program.h"

namespace command_test {
namespace {

using run_program::binary;
using run_program::runProgram;
using run_program::RunResult;
using run_program::TempFolder;

class Undelete : public ::testing::Test {
 protected:
  // doscmd /C line, the machine's clock standing at `clock`.
  RunResult doscmd(const std::string& line, const std::string& clock, const std::string& input = {}) {
    // TZ is set so that the file times written in UTC show as the same hour in listings, 08:15 as
    // 8:15a, on a machine in any zone. `input` is what the command's questions are answered from.
    return runProgram(binary("doscmd"), {"/C", line},
                      {{"DOS_DRIVES", "C=" + folder.path()},
                       {"XDG_DATA_HOME", folder.path() + "/.xdg"},
                       {"DOS_TRASH", "on"},
                       {"DOS_CLOCK", clock},
                       {"TZ", "UTC"}},
                      folder.path(), input);
  }
  // A file dated 1994-07-04 08:15 UTC.
  void write(const std::string& name, const std::string& content) {
    folder.write(name, content);
    std::chrono::system_clock::time_point utc =
        std::chrono::sys_days{std::chrono::July / 4 / 1994} + std::chrono::hours(8) + std::chrono::minutes(15);
    // The file clock may count from another epoch than the system clock, so the time is converted,
    // not copied.
    auto when = std::filesystem::file_time_type::clock::from_sys(utc);
    std::filesystem::last_write_time(folder.path() + "/" + name, when);
  }
  std::string trash(const std::string& relative) const { return folder.read(".xdg/Trash/" + relative); }

  TempFolder folder;
};

// A format for header() below: the specification as UNDELETE shows it, then the count padded to
// five places.
constexpr const char* kHeader =
    "\r\nDirectory: C:\\\r\n"
    "File Specifications: %s\r\n\r\n"
    "    The trash contains %5d deleted files.\r\n\r\n";

std::string header(const char* spec, int count) {
  char text[256];
  std::snprintf(text, sizeof text, kHeader, spec, count);
  return text;
}

TEST_F(Undelete, DelKeepsFilesInTheTrashAndUndeleteBringsThemBack) {
  write("report.txt", "first");
  write("notes.txt", "notes");
  // An attribute value of zero takes away the archive bit, so NOTES.TXT lists as "...." where the
  // others show "...A". The length 3 leaves out the terminating null.
  ASSERT_EQ(::setxattr((folder.path() + "/notes.txt").c_str(), "user.DOSATTRIB", "0x0", 3, 0), 0);
  EXPECT_EQ(doscmd("del report.txt", "2026-03-04 05:06:00").output, "");
  // The record holds the host path the file goes back to and the time from DOS_CLOCK.
  EXPECT_EQ(trash("info/report.txt.trashinfo"),
            "[Trash Info]\nPath=" + folder.path() + "/report.txt\nDeletionDate=2026-03-04T05:06:00\n");
  write("report.txt", "second");
  EXPECT_EQ(doscmd("del report.txt", "2026-03-04 17:08:00").output, "");
  EXPECT_EQ(doscmd("del notes.txt", "2026-03-04 17:10:00").output, "");
  EXPECT_FALSE(folder.exists("report.txt"));
  EXPECT_EQ(trash("files/report.txt"), "first");
  // The second REPORT.TXT takes a new name in the trash and leaves the first one's content alone.
  EXPECT_EQ(trash("files/report_2.txt"), "second");

  // The latest deletion comes first: 17:10, 17:08, then 05:06. The sizes tell the two REPORT.TXT
  // apart, 6 for "second" and 5 for "first".
  const std::string listing =
      "      NOTES    TXT         5  07-04-94  8:15a  ....  Deleted: 03-04-26  5:10p\r\n"
      "      REPORT   TXT         6  07-04-94  8:15a  ...A  Deleted: 03-04-26  5:08p\r\n"
      "      REPORT   TXT         5  07-04-94  8:15a  ...A  Deleted: 03-04-26  5:06a\r\n";
  RunResult r = doscmd("undelete /list", "2026-03-05 10:00:00");
  EXPECT_EQ(r.output, header("*.*", 3) + listing);
  EXPECT_EQ(r.status, 0);
  // /LIST only shows; it must not restore.
  EXPECT_FALSE(folder.exists("notes.txt"));

  // Asked one by one: yes to the newer REPORT.TXT, no to the older.
  r = doscmd("undelete report.txt", "2026-03-05 10:00:00", "yn");
  // Each letter of "yn" answers one question without Enter, and the answer is echoed after the
  // prompt.
  EXPECT_EQ(r.output, header("REPORT.TXT", 2) +
                          "      REPORT   TXT         6  07-04-94  8:15a  ...A  Deleted: 03-04-26  5:08p\r\n"
                          "This file can be 100% undeleted.  Undelete (Y/N)?y\r\n\r\nFile successfully undeleted.\r\n\r\n"
                          "      REPORT   TXT         5  07-04-94  8:15a  ...A  Deleted: 03-04-26  5:06a\r\n"
                          "This file can be 100% undeleted.  Undelete (Y/N)?n\r\n\r\n");
  // One restored file is enough for status 0, though the other was declined.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(folder.read("report.txt"), "second");

  // /ALL asks nothing; the older REPORT.TXT finds its name taken.
  r = doscmd("undelete C:\\*.*/all", "2026-03-05 10:00:00");
  // Two entries are left after the restore above. The switch is glued to the file specification
  // and must still be split off.
  EXPECT_EQ(r.output, header("*.*", 2) +
                          "      NOTES    TXT         5  07-04-94  8:15a  ....  Deleted: 03-04-26  5:10p\r\n"
                          "\r\nFile successfully undeleted.\r\n\r\n"
                          "      REPORT   TXT         5  07-04-94  8:15a  ...A  Deleted: 03-04-26  5:06a\r\n"
                          "\r\nFile successfully undeleted as REPORT~1.TXT.\r\n\r\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(folder.read("notes.txt"), "notes");
  // REPORT.TXT already holds "second", so the older file gets a numbered name and does not
  // overwrite it.
  EXPECT_EQ(folder.read("report~1.txt"), "first");
  // Zero-filled because getxattr adds no terminator; the string comparison below relies on the
  // null after the three bytes.
  char attr[8] = {};
  EXPECT_EQ(::getxattr((folder.path() + "/notes.txt").c_str(), "user.DOSATTRIB", attr, sizeof attr), 3);
  EXPECT_STREQ(attr, "0x0");
  // Both files must show their 1994 date, not the time they were deleted or restored.
  r = doscmd("dir report*.*", "2026-03-05 10:00:00");
  EXPECT_NE(r.output.find("REPORT   TXT             6 07-04-94   8:15a\r\n"
                          "REPORT~1 TXT             5 07-04-94   8:15a\r\n"),
            std::string::npos)
      << r.output;

  r = doscmd("undelete", "2026-03-05 10:00:00");
  EXPECT_EQ(r.output, header("*.*", 0) + "No entries found.\r\n");
  // An empty trash counts as nothing restored, hence status 1.
  EXPECT_EQ(r.status, 1);
}

TEST_F(Undelete, RefusedArgumentsAndMissingDirectory) {
  // The first bad word from the left decides the message: "a b /x" is refused for b, "a /x b" for
  // /x. Quotes do not join words, so "a b" in quotes is cut at the blank and its second half is
  // one too many.
  struct Case {
    const char* line;
    const char* output;
  } cases[] = {
      {"undelete /dt", "Invalid switch - /dt\r\n"},
      {"undelete a.txt b.txt", "Too many parameters - b.txt\r\n"},
      {"undelete a.txt,b.txt", "Too many parameters - b.txt\r\n"},  // its words are cut as batch parameters
      {"undelete \"a b\"", "Too many parameters - b\"\r\n"},
      {"undelete a b /x", "Too many parameters - b\r\n"},
      {"undelete a /x b", "Invalid switch - /x\r\n"},
      {"undelete *.txt/1", "Invalid switch - /1\r\n"},              // a switch glued to a name
      {"undelete /listx", "Invalid switch - /listx\r\n"},
      {"undelete nodir\\*.*", "Path not found\r\n"},
  };
  for (const Case& c : cases) {
    RunResult r = doscmd(c.line, "2026-03-05 10:00:00");
    EXPECT_EQ(r.output, c.output) << c.line;
    EXPECT_EQ(r.status, 1) << c.line;
  }
}

// Nothing restored when the user says no: errorlevel 1, the file stays in the trash.
TEST_F(Undelete, NoAnswerRestoresNothing) {
  write("a.txt", "a");
  doscmd("del a.txt", "2026-03-04 05:06:00");
  RunResult r = doscmd("undelete", "2026-03-05 10:00:00", "n");
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(folder.exists("a.txt"));
  EXPECT_EQ(trash("files/a.txt"), "a");
}

// UNDELETE reads only a trash DEL would write to: a files/ or info/ that is a link to a
// folder elsewhere is no trash, and nothing is moved in from it or removed in it.
TEST_F(Undelete, ATrashWhoseFoldersAreLinksIsNotRead) {
  // Each pass replaces one of the two folders by a link. The outside folder holds both the file
  // and its record, so it has what is needed whichever folder is linked.
  for (const char* linked : {"files", "info"}) {
    TempFolder outside;
    std::filesystem::create_directories(folder.path() + "/.xdg/Trash/files");
    std::filesystem::create_directories(folder.path() + "/.xdg/Trash/info");
    const std::string record = "[Trash Info]\nPath=" + folder.path() + "/secret.txt\nDeletionDate=2026-03-04T05:06:00\n";
    outside.write("secret.txt", "secret");
    outside.write("secret.txt.trashinfo", record);
    const std::string inTrash = folder.path() + "/.xdg/Trash/" + linked;
    // The folder was just made and is empty, so it can be removed to free its name for the link.
    std::filesystem::remove(inTrash);
    std::filesystem::create_directory_symlink(outside.path(), inTrash);
    // The real folder gets the matching half. With the link followed, the pair would be complete,
    // so a count of 0 shows that the link was refused.
    if (std::string(linked) == "files") folder.write(".xdg/Trash/info/secret.txt.trashinfo", record);
    else folder.write(".xdg/Trash/files/secret.txt", "kept");
    RunResult r = doscmd("undelete /all", "2026-03-05 10:00:00");
    EXPECT_EQ(r.output, header("*.*", 0) + "No entries found.\r\n") << linked;
    EXPECT_FALSE(folder.exists("secret.txt")) << linked;
    EXPECT_EQ(outside.read("secret.txt"), "secret") << linked;
    EXPECT_EQ(outside.read("secret.txt.trashinfo"), record) << linked;
    // Clears the trash for the next pass; remove_all deletes the link itself and does not enter
    // its target.
    std::filesystem::remove_all(folder.path() + "/.xdg");
  }
}

// Case twins come back under their own host names, both free, shown under hashed names.
TEST_F(Undelete, TwinsComeBackUnderTheirOwnNames) {
  // The two names differ only in case, so the test needs a host file system that tells case apart.
  write("README.TXT", "UPPER");
  write("ReadMe.txt", "Mixed");
  // The pattern matches the hashed short names the twins are shown under, so one DEL takes both.
  EXPECT_EQ(doscmd("del rea~*.txt", "2026-03-04 05:06:00").output, "");
  EXPECT_FALSE(folder.exists("README.TXT"));
  RunResult r = doscmd("undelete /all", "2026-03-05 10:00:00");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(folder.read("README.TXT"), "UPPER");
  EXPECT_EQ(folder.read("ReadMe.txt"), "Mixed");
  // No numbered name may appear, since neither twin finds its own host name taken.
  EXPECT_FALSE(folder.exists("readme~1.txt"));
  EXPECT_EQ(doscmd("dir /b", "2026-03-05 10:00:00").output, "REA~I4CG.TXT\r\nREA~KF57.TXT\r\n");
}

}  // namespace
}  // namespace command_test
