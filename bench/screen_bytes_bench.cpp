// Measures the bytes the terminal back end writes through a pseudo-terminal for three frames:
// a full repaint of 80x25, a 29-column highlight bar moved by one row, and an unchanged frame.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/screen/terminal_display.h"

namespace {

int g_master = -1;

size_t drain() {
  size_t total = 0;
  char buf[65536];
  for (;;) {
    pollfd p{g_master, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) return total;  // the pty passes data on asynchronously
    ssize_t n = read(g_master, buf, sizeof buf);
    if (n <= 0) return total;
    total += static_cast<size_t>(n);
  }
}

// A file window as the shell draws it: a framed list on a coloured desk with a status row.
screen::Screen shellScreen(int barRow) {
  using screen::Border;
  screen::Screen s;
  s.setBlink(false);
  s.setCursorShape(screen::CursorShape::Hidden);
  s.clear(0x17);
  s.write(0, 0, " File  Tools  Pages  Options  Help", 0x70);
  s.fill({0, 35, 0, 79}, ' ', 0x70);
  s.frame({2, 8, 22, 40}, Border::Double, 0x1F);
  s.write(2, 18, " C:\\DOCS ", 0x1E);
  static const char* names[] = {"AUTOEXEC.BAT", "COMMAND.COM ", "CONFIG.SYS  ", "KZ_MAIN.EXE ",
                                "KZ_TOOLS.DAT", "LETTER.TXT  ", "README.DOC  ", "ZEPH.BAT    "};
  for (int r = 0; r < 19; ++r) {
    std::string line = std::string(" ") + names[r % 8] + "  " + std::to_string(1000 + r * 37) +
                       " 12-0" + std::to_string(1 + r % 9) + "-94 ";
    line.resize(29, ' ');
    s.write(3 + r, 10, line, 0x1B);
  }
  s.recolour({barRow, 10, barRow, 38}, 0x70);
  s.frame({2, 44, 12, 76}, Border::Single, 0x3F);
  s.fill({3, 45, 11, 75}, ' ', 0x30);
  s.write(4, 46, "Tool: Edit a file", 0x30);
  s.write(24, 0, " F1 Help  F2 Tools  F10 Menu", 0x4F);
  s.fill({24, 29, 24, 79}, ' ', 0x4F);
  return s;
}

}  // namespace

int main() {
  setenv("LC_ALL", "C.UTF-8", 1);  // the glyphs as a UTF-8 terminal gets them
  unsetenv("VORTALIX_TERMINAL_SESSION");
  const char* terms[] = {"xterm-256color", "tmux-256color", "xterm", "linux"};
  std::printf("%-16s %14s %14s %14s\n", "TERM", "full 80x25", "bar move (29)", "unchanged");
  int status = 0;
  for (const char* term : terms) {
    int slave = -1;
    winsize ws{25, 80, 0, 0};
    if (openpty(&g_master, &slave, nullptr, nullptr, &ws) != 0) {
      std::perror("openpty");
      return 1;
    }
    size_t full = 0, bar = 0, same = 0;
    {
      screen::TerminalDisplay d(slave, slave, term);
      drain();
      d.present(shellScreen(4));
      full = drain();
      d.present(shellScreen(5));  // the pen and cursor now stand where a bar move leaves them
      drain();
      d.present(shellScreen(6));
      bar = drain();
      d.present(shellScreen(6));
      same = drain();
    }
    drain();
    close(slave);
    close(g_master);
    std::printf("%-16s %14zu %14zu %14zu\n", term, full, bar, same);
    if (std::string(term) == "xterm-256color" && (bar > 92 || same != 0)) status = 1;
  }
  return status;
}
