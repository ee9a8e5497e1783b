// The DOS environment is the process environment, with names matched without case, so
// variables set either way reach child programs; COMSPEC names our interpreter.
#include "platform/dos/environment.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/text/letter_case.h"

extern char** environ;

namespace dos {
namespace {

// The spelling under which a name is held, if it is.
std::optional<std::string> heldName(std::string_view name) {
  for (char** e = environ; e && *e; ++e) {
    std::string_view kv(*e);
    size_t eq = kv.find('=');
    if (eq != std::string_view::npos && text::equalsNoCase(kv.substr(0, eq), name)) return std::string(kv.substr(0, eq));
  }
  return std::nullopt;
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

bool& comspecChecked() {
  static bool checked = false;
  return checked;
}

void ensureComspec() {
  if (comspecChecked()) return;
  comspecChecked() = true;
  if (!heldName("COMSPEC")) ::setenv("COMSPEC", defaultComspec().c_str(), 1);
}

}  // namespace

std::optional<std::string> getEnv(std::string_view name) {
  ensureComspec();
  auto held = heldName(name);
  if (!held) return std::nullopt;
  return std::string(std::getenv(held->c_str()));
}

void setEnv(std::string_view name, std::string_view value) {
  // A name holding "=" would read back as another variable in a child's environment.
  if (name.empty() || name.find('=') != std::string_view::npos) return;
  ensureComspec();
  auto held = heldName(name);
  if (value.empty()) {
    if (held) ::unsetenv(held->c_str());
    return;
  }
  ::setenv(held ? held->c_str() : std::string(name).c_str(), std::string(value).c_str(), 1);
}

std::vector<std::pair<std::string, std::string>> environment() {
  ensureComspec();
  std::vector<std::pair<std::string, std::string>> out;
  for (char** e = environ; e && *e; ++e) {
    std::string_view kv(*e);
    size_t eq = kv.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    out.emplace_back(std::string(kv.substr(0, eq)), std::string(kv.substr(eq + 1)));
  }
  return out;
}

std::vector<std::string> environmentBlock() {
  std::vector<std::string> out;
  for (auto& [k, v] : environment()) out.push_back(k + "=" + v);
  return out;
}

void resetEnvironment() { comspecChecked() = false; }

}  // namespace dos
