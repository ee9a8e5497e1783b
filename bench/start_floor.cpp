// The least any full-screen program of ours can take on this machine: linked as ours are,
// it clears the screen and shows a text, and does so again for every key but Up (which
// blanks it) until 'x' or 'q'. The side-by-side benchmarks time it beside the real ones, so
// that what the process start and the harness cost is seen apart from our own work.
// usage: start_floor TEXT
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

void show(const std::string& text) {
  const std::string screen = "\x1b[H\x1b[2J" + text;
  if (::write(STDOUT_FILENO, screen.data(), screen.size()) < 0) _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: start_floor TEXT\n");
    return 2;
  }
  const std::string text = argv[1];
  // Keys one by one and unechoed, as any full-screen program takes them.
  termios saved{};
  const bool tty = ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (tty) {
    termios raw = saved;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  show(text);
  char keys[64];
  for (ssize_t n; (n = ::read(STDIN_FILENO, keys, sizeof keys)) > 0;) {
    const char last = keys[n - 1];
    if (last == 'x' || last == 'q') break;
    show(last == 'A' ? std::string() : text);
  }
  if (tty) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
