// doscmd: the DOS command interpreter. "doscmd NAME.BAT [args]", "doscmd /C line", or
// an interactive prompt.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/command/console_break.h"
#include "platform/command/critical_error.h"
#include "platform/command/dos_text.h"
#include "platform/command/host_path.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"
#include "platform/console/console_key.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"
#include "platform/dos/machine_state.h"
#include "platform/dos/session_files.h"
#include "platform/pc/terminal_console.h"
#include "platform/screen/terminal_session.h"
#include "platform/text/utf8.h"

namespace {

constexpr const char* kUsage = "Usage: doscmd [NAME.BAT [arguments] | /C command line]\r\n";

// The type-ahead file this interpreter made for its children, removed on every way out.
char typeaheadFile[512] = "";

void removeTypeahead() {
  if (typeaheadFile[0] != '\0') ::unlink(typeaheadFile);
}

void onTerminate(int sig) {
  console::restoreConsoleModes();
  removeTypeahead();
  dos::endSessionOnSignal();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void setUpTypeahead() {
  if (const char* p = std::getenv("DOS_TYPEAHEAD"); p && *p) return;
  std::optional<std::string> name = dos::makeSessionFile(dos::kTypeaheadKind);
  if (!name) return;
  if (name->size() >= sizeof typeaheadFile) {
    ::unlink(name->c_str());
    return;
  }
  std::strcpy(typeaheadFile, name->c_str());
  ::setenv("DOS_TYPEAHEAD", typeaheadFile, 1);
  std::atexit(removeTypeahead);
}

// NAME.BAT as a DOS path, a host path, or a name in the current directory.
std::string batchPath(const std::string& given) {
  std::string name = given;
  if (name.find('/') != std::string::npos) {
    if (char* real = ::realpath(name.c_str(), nullptr)) {
      auto dosPath = dos::dosPathOfHost(real);
      std::free(real);
      if (!dosPath) return {};
      name = *dosPath;
    }
  }
  for (const std::string& candidate : {name, name + ".BAT"}) {
    uint8_t attr = 0;
    if (command::upper(candidate).ends_with(".BAT") && dos::getAttributes(candidate, attr) == dos::Error::None &&
        !(attr & dos::kDirectory)) {
      std::string full;
      return dos::fullPath(candidate, full) == dos::Error::None ? full : candidate;
    }
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  setUpTypeahead();
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) ::signal(sig, onTerminate);
  command::rememberHostPath();
  // Ctrl+C belongs to the program running in the foreground; between programs it asks
  // whether to stop the batch.
  command::catchBreak();
  ::signal(SIGPIPE, SIG_IGN);
  dos::setCriticalHandler(command::askCriticalError);
  // A child killed outright cannot give the terminal back; this interpreter does.
  dos::setExecHooks(pc::noteTerminalForChild,
                    [] { pc::recoverTerminalFromChild(dos::lastExecSignal() != 0); });

  command::Interpreter in;
  if (argc < 2) {
    in.interactive();
    return in.errorlevel;
  }
  std::string first = argv[1];
  if (command::equalsNoCase(first, "/C")) {
    std::string line;
    for (int i = 2; i < argc; ++i) {
      if (i > 2) line += ' ';
      line += text::toCp437(argv[i]);
    }
    in.runCommandLine(line);
    return in.errorlevel;
  }
  if (first.front() == '/' && first.find('/', 1) == std::string::npos && first.size() <= 3) {
    console::out(kUsage);
    return 1;
  }
  std::string path = batchPath(text::toCp437(first));
  if (path.empty()) {
    console::outLine(command::kBadCommand);
    return 1;
  }
  std::string tail;
  for (int i = 2; i < argc; ++i) {
    tail += ' ';
    tail += text::toCp437(argv[i]);
  }
  // A temporary folder that takes no state file is said before the alternate screen is
  // entered: the line is still there when the session leaves it.
  dos::giveBackMachineState();
  if (std::string warning = dos::takeMachineStateWarning(); !warning.empty()) {
    warning += "\r\n";
    ssize_t ignored = ::write(STDERR_FILENO, warning.data(), warning.size());
    (void)ignored;
  }
  // The restart chain's programs come and go inside one alternate screen.
  screen::TerminalSession session;
  // A host path means nothing to a batch file: its %0 is then the DOS path.
  std::string typed = first.find('/') != std::string::npos ? path : text::toCp437(first);
  in.startBatch(path, typed, tail, false);
  in.runBatches();
  return in.errorlevel;
}
