// Test display that keeps the text of every message box shown while the shell waited.
#pragma once

#include <string>
#include <vector>

#include "platform/screen/headless_display.h"
#include "platform/text/trim.h"

namespace files::testing {

// Keeps the text of every message box that was on screen while the shell waited.
class MessageLog : public screen::HeadlessDisplay {
 public:
  void present(const screen::Screen& s) override {
    HeadlessDisplay::present(s);
    const std::string buttons = s.readText(14, 23, 34);
    if (buttons.find("<ENTER>") == std::string::npos && buttons.find("<ESCAPE>") == std::string::npos) return;
    std::string text;
    for (int row = 8; row < 12; ++row) {
      std::string line = text::trimRight(s.readText(row, 24, 31));
      if (line.empty()) continue;
      if (!text.empty()) text += ' ';
      text += line;
    }
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  std::vector<std::string> shown;
};

}  // namespace files::testing
