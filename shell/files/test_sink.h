// A MessageSink for tests: keeps every message and answers prompts from a script.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "shell/files/message_sink.h"

namespace files {

struct TestSink : MessageSink {
  std::vector<std::string> messages;
  std::vector<std::string> prompts;
  std::deque<std::optional<std::string>> answers;  // nothing = Esc
  int busyShown = 0;
  int busyHidden = 0;

  bool escAtMessages = false;  // what messageOrEsc answers: Esc or Continue

  void message(std::string_view text) override { messages.emplace_back(text); }
  bool messageOrEsc(std::string_view text) override {
    messages.emplace_back(text);
    return !escAtMessages;
  }
  std::optional<std::string> askName(std::string_view prompt, std::string_view initial,
                                     size_t) override {
    prompts.push_back(std::string(prompt) + "|" + std::string(initial));
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  void showBusy() override { ++busyShown; }
  void hideBusy() override { ++busyHidden; }
};

}  // namespace files
