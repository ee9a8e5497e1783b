// Running a genuine DOS program (an MZ executable, or a .COM the host cannot run) under
// DOSBox, on the session's drives, where DOS stands, with its errorlevel back.
#pragma once

#include <string>
#include <string_view>

namespace command {

// A found program that DOSBox is to run: DOS_DOSBOX is not "off", and the file's content
// is a DOS executable (an "MZ" header, or a .COM that is no ELF and no "#!" script).
bool runsUnderDosbox(const std::string& dosPath);

struct DosboxOutcome {
  enum class End {
    Exited,       // the program ended; errorlevel is its own
    Break,        // Ctrl+C ended it
    Quiet,        // no display, and it showed nothing for the quiet time
    Ended,        // SIGTERM, SIGHUP or SIGQUIT: the run is cleaned up, then this process ends by it
    NotStarted,   // message says why
  };
  End end = End::NotStarted;
  int errorlevel = 0;
  std::string message;
};

// Seconds a program run without a display may show nothing before it is ended, since
// it may be waiting for a key no one can give: DOS_DOSBOX_QUIET, else this.
constexpr int kDefaultQuietSeconds = 20;

// Runs the program with its command tail (our names) and waits. What it writes to
// standard output goes to ours as it comes when there is no display, or ours is no
// terminal; our standard input, when it is no terminal, is its input.
DosboxOutcome runUnderDosbox(const std::string& dosPath, std::string_view tail);

}  // namespace command
