// The machine's state that all DOS programs of one session share: the current drive, each
// drive's current directory, the clock, the verify and break flags. Between programs it
// lives in a small text file named by DOS_MACHINE: the session's first program makes it
// when it first starts a child, hands its name on in the child's environment and removes it
// at its end. Each program takes the state at its start, gives it back before a child starts and
// at its end, and takes it again when the child has ended.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/drives.h"

namespace dos {

struct MachineState {
  int drive = -1;                                            // -1: none recorded
  std::array<std::optional<std::string>, kDriveCount> dirs;  // "DIR\SUB", "" at the root
  std::optional<int64_t> clockOffset;  // nanoseconds added to the host clock; none: the host's time
  bool verify = false;
  bool breakCheck = false;
};

// The file's text, and back; nullopt for a text that is not such a file (never taken, never
// overwritten).
std::string formatMachineState(const MachineState& m);
std::optional<MachineState> parseMachineState(std::string_view text);

// The state the session gave this program (read at the first call, and again after each
// child); nullopt for a session's first program.
const std::optional<MachineState>& sessionMachineState();
// Writes this program's state into the session's file, making the file first when this is
// the session's first program.
void giveBackMachineState();
// Reads the state again after a child has ended and makes it this program's.
void takeMachineStateAgain();
// Once, when the session's first program could not make or write the file (TMPDIR missing,
// not writable or full): the line to show on the console before its child runs; the state
// then stays with that program. Empty otherwise.
std::string takeMachineStateWarning();
// "DOS_MACHINE=<file>" for a child's environment; "DOS_MACHINE=" when the state is not
// shared (the child then says nothing of it again); empty while there is no session file.
std::string machineStateVariable();
// Forgets the session (its first program removes the file), for tests.
void resetMachineState();

// The parts of the state the drives and the clock keep (drives.cpp, clock.cpp).
bool drivesStarted();
void collectDriveState(MachineState& m);
void applyDriveState(const MachineState& m);
bool clockStarted();
void collectClockState(MachineState& m);
void applyClockState(const MachineState& m);

}  // namespace dos
