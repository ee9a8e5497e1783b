// The texts that make one DOSBox run: its configuration, whose start-up mounts the drives
// and calls the run batch on a private drive, and that batch, which sets the environment,
// stands where DOS stands, runs the program and writes its errorlevel to a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace command {

struct DosboxJob {
  std::vector<std::pair<char, std::string>> mounts;  // drive letter, host folder
  char privateDrive = 'Y';
  std::string privateFolder;  // host folder of the private drive
  bool headless = true;
  std::vector<std::pair<std::string, std::string>> environment;  // as dosboxEnvironment gives it
  char drive = 'C';
  std::string directory;  // "\DOCS" in DOSBox's names, "" at the root
  // The other drives' directories that a batch line can name, as `directory`; a drive
  // not here stands at its root in DOSBox, and where it stood is not taken back.
  std::vector<std::pair<char, std::string>> directories;
  std::string program;    // "C:\BIN\TOOL.EXE" in DOSBox's names
  std::string tail;       // the command tail, in DOSBox's names
  bool inputFromFile = false;  // standard input from IN on the private drive
  bool outputToFile = false;   // standard output to OUT on the private drive
};

// Names of the files on the private drive.
constexpr std::string_view kRunBatch = "RUN.BAT";
constexpr std::string_view kInputFile = "IN";
constexpr std::string_view kOutputFile = "OUT";
constexpr std::string_view kErrorlevelFile = "EL";
// Where DOS stands after the program: the current drive's "C:\DIR" line, then each mounted
// drive's.
constexpr std::string_view kDirectoriesFile = "CWD";

// A host folder a configuration line can name as it is: an absolute path of letters,
// digits and "/._-" (a blank, a quote or a line break would change the line).
bool plainHostFolder(std::string_view folder);
// The variables a DOS program gets: names and values of printable ASCII that DOSBox's
// shell takes as they are (no "<>|", no host paths, a SET line of at most 127
// characters), COMSPEC and DOS_* left to DOSBox and to us, PATH with DOSBox's own Z:\ kept.
std::vector<std::pair<std::string, std::string>> dosboxEnvironment(
    const std::vector<std::pair<std::string, std::string>>& environment);
std::string dosboxConfig(const DosboxJob& job);
// The run batch (CR LF lines); nullopt when the tail holds a control character, which a
// batch line cannot carry.
std::optional<std::string> runBatch(const DosboxJob& job);

}  // namespace command
