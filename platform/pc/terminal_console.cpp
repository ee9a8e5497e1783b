// Taking the terminal for a program: the display, the input decoder and the key modes.
#include "platform/pc/terminal_console.h"

#include <fcntl.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/input/event_source.h"
#include "platform/input/screen_side.h"
#include "platform/input/terminal_input.h"
#include "platform/pc/video_screen.h"
#include "platform/screen/terminal_display.h"

namespace pc {
namespace {

// The display as the terminal input needs it.
class DisplayOutput : public input::TerminalOutput {
 public:
  explicit DisplayOutput(screen::TerminalDisplay& display) : display_(display) {}
  int resizeFd() override { return display_.resizeFd(); }
  bool checkResize() override { return display_.checkResize(); }
  void writeRaw(std::string_view bytes) override { display_.writeRaw(bytes); }

 private:
  screen::TerminalDisplay& display_;
};

std::unique_ptr<screen::TerminalDisplay> g_display;
std::unique_ptr<DisplayOutput> g_output;
std::unique_ptr<input::TerminalInput> g_input;
VideoScreen g_screen;

// Extended keys: modifyOtherKeys 2 for xterm and tmux, kitty flags 1+4+8+16 (pushed on
// the screen's own stack, popped before it is left); then bracketed paste.
constexpr const char* kKeysOn = "\x1b[>4;2m\x1b[>29u\x1b[?2004h";
constexpr const char* kKeysOff = "\x1b[?2004l\x1b[<u\x1b[>4m";
// Button presses, releases and drags, in SGR form.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1006l";

// The terminal as a parent handed it to its child.
struct HandedTerminal {
  int fd = -1;
  termios modes{};
  bool modesValid = false;
  bool childMayOwnSession = false;  // no session marked: the child enters the alternate screen
};
HandedTerminal g_handed;

bool mouseSwitchedOff() {
  const char* env = std::getenv("DOS_MOUSE");
  return env && strcasecmp(env, "off") == 0;
}

}  // namespace

bool startTerminalConsole() {
  if (g_display) return true;
  g_display = screen::TerminalDisplay::open();
  if (!g_display) return false;
  bool mouse = !mouseSwitchedOff();
  g_output = std::make_unique<DisplayOutput>(*g_display);
  g_input = std::make_unique<input::TerminalInput>(g_display->inputFd(), g_output.get(), mouse);
  // The Linux console knows neither protocol and would read "CSI > 4;2 m" as colours.
  if (g_display->caps().name.rfind("linux", 0) != 0)
    g_display->addModeStrings(kKeysOn, kKeysOff);
  else
    g_display->addModeStrings("\x1b[?2004h", "\x1b[?2004l");
  if (mouse) g_display->addModeStrings(kMouseOn, kMouseOff);
  screen::setDisplay(g_display.get());
  input::setScreenSide(&g_screen);
  input::setEventSource(g_input.get());
  return true;
}

void noteTerminalForChild() {
  if (g_handed.fd >= 0) ::close(g_handed.fd);
  g_handed = {};
  // A parent whose input and output are both elsewhere (a pipe, a file) has handed no
  // terminal to anyone.
  if (!::isatty(STDIN_FILENO) && !::isatty(STDOUT_FILENO)) return;
  g_handed.fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (g_handed.fd < 0) return;
  g_handed.modesValid = ::tcgetattr(g_handed.fd, &g_handed.modes) == 0;
  g_handed.childMayOwnSession = std::getenv("VORTALIX_TERMINAL_SESSION") == nullptr;
}

void recoverTerminalFromChild(bool endedBySignal) {
  int fd = g_handed.fd;
  if (fd < 0) return;
  if (endedBySignal) {
    screen::TerminalCaps caps = screen::TerminalCaps::load("");
    std::string out = kMouseOff;
    out += caps.name.rfind("linux", 0) != 0 ? kKeysOff : "\x1b[?2004l";
    out += caps.reset + caps.cursorShow;
    if (g_handed.childMayOwnSession) out += caps.leaveAlt;
    for (size_t done = 0; done < out.size();) {
      ssize_t n = ::write(fd, out.data() + done, out.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (g_handed.modesValid) ::tcsetattr(fd, TCSADRAIN, &g_handed.modes);
  }
  ::close(fd);
  g_handed = {};
}

void stopTerminalConsole() {
  if (!g_display) return;
  screen::present();
  if (input::eventSource() == g_input.get()) input::setEventSource(nullptr);
  if (input::screenSide() == &g_screen) input::setScreenSide(nullptr);
  if (screen::display() == g_display.get()) screen::setDisplay(nullptr);
  g_input.reset();
  g_output.reset();
  g_display.reset();
}

}  // namespace pc
