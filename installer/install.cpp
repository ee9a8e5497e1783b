// One installation run, step by step as the user meets it.
#include "installer/install.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/dialogue_page.h"
#include "installer/distribution_files.h"
#include "installer/initial_settings.h"
#include "installer/start_batch.h"
#include "installer/target_directory.h"
#include "platform/dos/dos.h"
#include "platform/kit/line_editor.h"
#include "platform/screen/display.h"
#include "platform/text/trim.h"

namespace installer {
namespace {

// Full copies every distributed file and asks before it replaces one; Upgrade copies the first
// kUpgradeFileCount without asking. Both write the data and batch files afterwards.
enum class Kind { Full, Upgrade };

constexpr std::string_view kDefaultDirectory = "C:\\VORTALIX";
constexpr int kDirectoryLength = 53;

bool exists(const std::string& path) {
  uint8_t attr = 0;
  return dos::getAttributes(path, attr) == dos::Error::None;
}

// Written beside and put in place in one step, committed to the disk: a crash or a full
// disk leaves the file as it was.
bool writeWholeFile(const std::string& path, std::string_view bytes) {
  dos::Handle h = 0;
  std::string beside;
  if (dos::createBeside(path, beside, h) != dos::Error::None) return false;
  uint32_t done = 0;
  // An empty file needs no write. Otherwise done must equal the size too, so that a short write on
  // a full disk counts as a failure.
  bool ok = bytes.empty() ||
            (dos::write(h, bytes.data(), static_cast<uint32_t>(bytes.size()), done) ==
                 dos::Error::None &&
             done == bytes.size());
  ok = ok && dos::commitFile(h) == dos::Error::None;
  // close stands before ok in the condition, so the handle is closed even when an earlier step
  // failed.
  ok = dos::close(h) == dos::Error::None && ok;
  ok = ok && dos::replaceFile(beside, path) == dos::Error::None;
  if (!ok) (void)dos::deleteFileForReal(beside);
  return ok;
}

// The folder the install program was started from, with a closing backslash; the
// current directory when the program's own place is not on a drive.
std::string sourceDirectory() {
  std::string dir;
  if (std::optional<std::string> self = dos::programPath()) {
    dir = *self;
    // Keeps everything up to the last backslash: E:\INSTALL.EXE becomes E:\.
    dir.erase(dir.find_last_of('\\') + 1);
  } else {
    std::string cwd;
    dos::currentDirectory(-1, cwd);
    // The drive number counts from 0, so 2 gives C. In a root directory cwd is empty, and the
    // backslash already written here is the closing one.
    dir = std::string(1, static_cast<char>('A' + dos::currentDrive())) + ":\\" + cwd;
    if (!cwd.empty()) dir += '\\';
  }
  return dir;
}

char askMonitor(DialoguePage& page) {
  page.say("Is your monito color, greyscale or monochrome?");
  page.lower();
  page.say("Enter C (color), G (greyscale) or M (monochrome)...");
  screen::present();
  return readUpperKey();
}

// Returns false when the user chose to leave.
bool askKind(DialoguePage& page, Kind& kind) {
  page.lower();
  page.say("Do you want to run a FULL installation or an UPGRADE Installation?");
  page.lower();
  page.say("(If upgrading make sure you have read the INSTALL.TXT file!)");
  page.lower();
  page.say("Enter F (full) or U (upgrade) or X (exit)...");
  char c = readOneOf("FUX");
  kind = c == 'U' ? Kind::Upgrade : Kind::Full;
  return c != 'X';
}

std::string askDirectory(DialoguePage& page) {
  page.newPage();
  page.moveTo(7);
  page.say("Enter drive & directory in which to install files:");
  page.lower();
  page.say("(Simply hit <Enter> to accept the default)");
  page.moveTo(10);
  page.say(">>> ");
  std::string text(kDefaultDirectory);
  kit::LineEditOptions opt;
  opt.row = 10;
  opt.col = 7;
  opt.visibleWidth = kDirectoryLength;
  opt.maxLength = kDirectoryLength;
  opt.attr = kDialogueAttr;
  kit::editLine(text, opt);
  // The trim matters to the length check in install: "c:\" followed by blanks must count as three
  // characters.
  return text::trimRight(text);
}

bool replaceExisting(DialoguePage& page) {
  page.lower();
  page.say("Above file already exists. Do you want to replace it?");
  page.lower();
  page.say("Enter Y (yes) or N (no)...");
  // Ctrl-C counts as N: this one file is kept and the copying goes on with the next.
  constexpr char kCtrlC = 3;
  for (;;) {
    char c = readUpperKey();
    if (c == 'Y') return true;
    if (c == 'N' || c == kCtrlC) return false;
  }
}

// Targets are bare names, so the target directory must already be the current one, while source
// has to be a full path. The first failed copy ends the loop and leaves the files copied so far in
// place.
bool copyFiles(DialoguePage& page, Kind kind, const std::string& source) {
  page.newPage();
  page.say("Copying Files...");
  int count = kind == Kind::Upgrade ? kUpgradeFileCount : static_cast<int>(kDistributionFiles.size());
  for (int i = 0; i < count; ++i) {
    std::string target(kDistributionFiles[i]);
    page.lower(2);
    page.say(">>> ", 7);
    page.say(target, 12);
    screen::present();
    // The order of the tests keeps an upgrade from asking at all.
    if (kind == Kind::Full && exists(target) && !replaceExisting(page)) continue;
    if (dos::copyFile(source + sourceNameOf(target), target) != dos::Error::None) {
      page.lower();
      page.say("Error occurred while copying above file. Copy failed.");
      page.lower();
      page.say("(Source file, with .KZ_ extension, may be missing.)");
      return false;
    }
  }
  return true;
}

bool writeDataFiles(char monitorKey) {
  std::vector<uint8_t> init = initialSettingsFile(monitorKey);
  if (!writeWholeFile("KZ_INIT1.DAT", {reinterpret_cast<const char*>(init.data()), init.size()})) {
    return false;
  }
  // An existing KZ_TODO.DAT is kept with whatever the user has in it; the other two files are
  // written anew on each run.
  if (!exists("KZ_TODO.DAT") && !writeWholeFile("KZ_TODO.DAT", {})) return false;
  // The length is given because a view made from the bare literal would end at its zero byte and
  // be empty.
  return writeWholeFile("KZ_STACK.DAT", std::string_view("\0", 1));
}

bool writeBatchFiles(const std::string& dir) {
  return writeWholeFile("ZEPH.BAT", zephBat(dir)) && writeWholeFile("ZEPHX.BAT", zephxBat(dir));
}

bool install(DialoguePage& page, char monitorKey, Kind kind) {
  std::string entered = askDirectory(page);
  if (entered.size() <= 3) {
    page.lower(2);
    page.say("VORTALIX should not be installed in the root directory of a drive.");
    page.lower();
    page.say("Make a subdirectory and install VORTALIX in it!");
    return true;
  }
  // Must come before enterTargetDirectory: the fallback in sourceDirectory reads the current
  // directory, which that call changes.
  std::string source = sourceDirectory();
  std::string dir = batchDirectory(entered);
  if (!enterTargetDirectory(dir)) {
    page.moveTo(13);
    page.say("Drive invalid, not-ready, or path to directory does not exist.");
    return false;
  }
  if (!copyFiles(page, kind, source)) return false;
  if (!writeDataFiles(monitorKey)) {
    page.lower();
    page.say("Attempt to create file KZ_INIT1.DAT, KZ_TODO.DAT or KZ_STACK.DAT failed.");
    return false;
  }
  if (!writeBatchFiles(dir)) {
    page.lower();
    page.say("Attempt to create batch files ZEPH.BAT & ZEPHX.BAT failed.");
    return false;
  }
  page.lower(2);
  page.say("Installation completed!");
  page.lower();
  page.say("To start VORTALIX, simply run the ZEPH.BAT file.");
  page.lower(2);
  page.say("Note: The following is recommended to be in your CONFIG.SYS file:");
  page.lower();
  page.say("      1. Set the FILES command to at least 15 files. e.g. FILES=15");
  return true;
}

}  // namespace

int runInstall() {
  screen::video().setRows(25);
  DialoguePage page;
  page.newPage();
  char monitorKey = askMonitor(page);
  Kind kind = Kind::Full;
  if (askKind(page, kind) && !install(page, monitorKey, kind)) {
    page.lower(2);
    page.say("Installation could not be completed due to one or more errors!");
  }
  page.lower(2);
  // finalPage in the install program takes the rows above the cursor as the text to repeat, so
  // this must follow the last output.
  page.showCursor();
  return 0;
}

}  // namespace installer
