// MORE: shows a file or standard input a screen at a time (the terminal's size, else
// LINES and COLUMNS, else 25 x 80), "-- More --" and a key between screens; the keys
// come from the console, never from the piped text.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/console_key.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"
#include "platform/command/program_input.h"
#include "platform/command/switches.h"
#include "platform/dos/dos.h"
#include "platform/input/typeahead_file.h"
#include "platform/screen/terminal_size.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays output one screen at a time.\n"
    "\n"
    "MORE [drive:][path]filename\n"
    "command-name | MORE\n"
    "MORE < [drive:][path]filename\n"
    "\n"
    "  [drive:][path]filename  Specifies file(s) to display one screen at a time.\n"
    "  command-name            Specifies a command whose output will be displayed.\n";

constexpr size_t kDefaultRows = 25;
constexpr size_t kDefaultColumns = 80;

struct ScreenSize {
  size_t rows = kDefaultRows;
  size_t columns = kDefaultColumns;
};

// A small positive number from the environment, if it holds one.
size_t envNumber(const char* name) {
  std::string text = dos::getEnv(name).value_or("");
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<size_t>(std::stoi(text));
}

// The terminal's size when the text goes to one, else LINES and COLUMNS, else 25 x 80.
ScreenSize screenSize() {
  ScreenSize size;
  int rows = 0, cols = 0;
  if (::isatty(STDOUT_FILENO) && screen::terminalSize(STDOUT_FILENO, rows, cols) && rows > 0 && cols > 0) {
    size.rows = static_cast<size_t>(rows);
    size.columns = static_cast<size_t>(cols);
    return size;
  }
  if (size_t n = envNumber("LINES")) size.rows = n;
  if (size_t n = envNumber("COLUMNS")) size.columns = n;
  return size;
}

// A key from the type-ahead, else the terminal itself; nullopt when there is no console
// to ask, and the text then flows on.
std::optional<int> consoleKey() {
  if (auto path = input::typeaheadPath())
    if (auto k = input::takeTypeahead(*path)) return k->code;
  if (::isatty(STDIN_FILENO)) {
    auto k = readConsoleKey();
    return k ? std::optional<int>(k->code) : std::nullopt;
  }
  int fd = ::open("/dev/tty", O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  termios saved{};
  bool raw = ::tcgetattr(fd, &saved) == 0;
  if (raw) {
    termios t = saved;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &t);
  }
  unsigned char c = 0;
  ssize_t n = ::read(fd, &c, 1);
  if (raw) ::tcsetattr(fd, TCSANOW, &saved);
  ::close(fd);
  return n == 1 ? std::optional<int>(c) : std::nullopt;
}

}  // namespace

int runMore(Interpreter& in, std::string_view args) {
  ProgramArgs given = parseSwitches(args, kMoreProgram.switches);
  if (!given.unknown.empty()) {
    outLine(kInvalidSwitch + upper(given.unknown));
    return 1;
  }
  const std::vector<std::string>& files = given.names;
  std::string text;
  if (files.empty()) text = readStandardInput();
  for (const auto& f : files) {
    std::string part;
    if (dos::Error e = readDosFile(f, part); e != dos::Error::None) {
      outLine(e == dos::Error::FileNotFound || e == dos::Error::PathNotFound ? kFileNotFoundNamed + upper(f)
                                                                             : errorText(static_cast<int>(e)));
      return 1;
    }
    text += part.substr(0, part.find('\x1A'));
    if (!text.empty() && text.back() != '\n') text += "\r\n";
  }
  // The last row is kept for the prompt.
  const ScreenSize size = screenSize();
  const size_t pageRows = std::max<size_t>(size.rows, 2) - 1;
  size_t rows = 0;
  bool paging = true;
  for (const auto& line : textLines(text)) {
    size_t needs = line.empty() ? 1 : (line.size() + size.columns - 1) / size.columns;
    if (paging && rows + needs > pageRows) {
      out("-- More --");
      auto key = consoleKey();
      out("\r\n");
      if (!key) paging = false;
      if (key && (*key == 0x03 || *key == input::key::CtrlBreak)) {
        in.breakRequested = true;
        return 0;
      }
      rows = 0;
    }
    outLine(line);
    rows += needs;
  }
  return 0;
}

const DosProgram kMoreProgram{"MORE", runMore, kUsage};

}  // namespace command
