// The DOS environment, copied from the host's at first use; COMSPEC names our interpreter.
#include "platform/dos/environment.h"

#include <unistd.h>

#include <climits>
#include <utility>

#include "platform/dos/dos.h"

extern char** environ;

namespace dos {
namespace {

struct EnvState {
  bool ready = false;
  std::vector<std::pair<std::string, std::string>> vars;
};

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The interpreter that sits beside the running program, as a DOS path when it can be one.
std::string defaultComspec() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "doscmd";
  std::string exe(buf, static_cast<size_t>(n));
  std::string folder = exe.substr(0, exe.rfind('/') + 1);
  std::string host = folder + "doscmd";
  if (auto dos = dosPathOfHost(host)) return *dos;
  // Not built yet: still named as DOS will see it once it is there.
  if (auto dir = dosPathOfHost(folder)) return *dir + (dir->back() == '\\' ? "" : "\\") + "DOSCMD";
  return host;
}

EnvState& state() {
  static EnvState s;
  if (!s.ready) {
    s.ready = true;
    for (char** e = environ; e && *e; ++e) {
      std::string_view kv(*e);
      size_t eq = kv.find('=');
      if (eq == std::string_view::npos || eq == 0) continue;
      s.vars.emplace_back(std::string(kv.substr(0, eq)), std::string(kv.substr(eq + 1)));
    }
    bool hasComspec = false;
    for (auto& [k, v] : s.vars)
      if (sameName(k, "COMSPEC")) hasComspec = true;
    if (!hasComspec) s.vars.emplace_back("COMSPEC", defaultComspec());
  }
  return s;
}

}  // namespace

std::optional<std::string> getEnv(std::string_view name) {
  for (auto& [k, v] : state().vars)
    if (sameName(k, name)) return v;
  return std::nullopt;
}

void setEnv(std::string_view name, std::string_view value) {
  // A name holding "=" would read back as another variable in a child's environment.
  if (name.empty() || name.find('=') != std::string_view::npos) return;
  auto& vars = state().vars;
  for (auto it = vars.begin(); it != vars.end(); ++it) {
    if (!sameName(it->first, name)) continue;
    if (value.empty()) vars.erase(it);
    else it->second = std::string(value);
    return;
  }
  if (!value.empty()) vars.emplace_back(std::string(name), std::string(value));
}

std::vector<std::pair<std::string, std::string>> environment() { return state().vars; }

std::vector<std::string> environmentBlock() {
  std::vector<std::string> out;
  for (auto& [k, v] : state().vars) out.push_back(k + "=" + v);
  return out;
}

void resetEnvironment() { state() = EnvState{}; }

}  // namespace dos
