// A thin, curses-free view of one terminfo entry (curses.h's own `screen` clashes with ours).
#pragma once

#include <string>

namespace terminfo {

// Loads the entry for the time the object lives; the previous entry, if any, comes back after.
class Entry {
 public:
  explicit Entry(const std::string& name);
  ~Entry();
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

  bool ok() const { return mine_ != nullptr; }
  std::string str(const char* cap) const;  // empty when absent
  bool flag(const char* cap) const;
  int num(const char* cap) const;  // -1 when absent
  // The capability string with its parameters filled in.
  static std::string param(const std::string& cap, long a, long b = 0);

 private:
  void* previous_ = nullptr;
  void* mine_ = nullptr;
};

}  // namespace terminfo
