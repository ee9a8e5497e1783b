// terminfo access through ncurses' low-level interface.
#include "platform/screen/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace terminfo {
namespace {

// Padding ("$<5>") is for tputs on slow terminals; written as text it would show.
std::string withoutPadding(const char* s) {
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end && *end != '>') ++end;
      if (*end == '>') {
        // The loop's own step then passes the '>', so "a$<5>b" gives "ab". Without a closing '>'
        // the text is kept as it is.
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

}  // namespace

Entry::Entry(const std::string& name) {
  // setupterm replaces the global cur_term, so the earlier one is kept to be put back on failure
  // or destruction.
  previous_ = cur_term;
  int err = 0;
  if (name.empty() || setupterm(name.c_str(), STDOUT_FILENO, &err) != OK) {
    set_curterm(static_cast<TERMINAL*>(previous_));
    return;
  }
  mine_ = cur_term;
}

Entry::~Entry() {
  if (!mine_) return;
  // Switches away first, so the entry being freed is no longer the current one.
  set_curterm(static_cast<TERMINAL*>(previous_));
  del_curterm(static_cast<TERMINAL*>(mine_));
}

std::string Entry::str(const char* cap) const {
  if (!mine_) return {};
  char* s = tigetstr(cap);
  // tigetstr returns -1 for a name that is not a string capability and null for one the terminal
  // lacks.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return withoutPadding(s);
}

bool Entry::flag(const char* cap) const { return mine_ && tigetflag(cap) > 0; }

int Entry::num(const char* cap) const { return mine_ ? tigetnum(cap) : -1; }

std::string Entry::param(const std::string& cap, long a, long b) {
  if (cap.empty()) return {};
  char* s = tiparm(cap.c_str(), a, b);
  return s ? withoutPadding(s) : std::string();
}

}  // namespace terminfo
