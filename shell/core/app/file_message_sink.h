// The file manager's messages and name prompts, shown in the shell's message box.
#pragma once

#include "shell/core/message_box.h"
#include "shell/files/message_sink.h"

namespace core {

class FileMessageSink : public files::MessageSink {
 public:
  explicit FileMessageSink(Shell& shell) : shell_(shell) {}
  void message(std::string_view text) override { messageBox(shell_, MbContinue, text); }
  std::optional<std::string> askName(std::string_view prompt, std::string_view initial, size_t length) override {
    std::string text(initial);
    if (messageBoxInput(shell_, MbNameInput, prompt, text, length) == input::key::Esc) return std::nullopt;
    return text;
  }
  void showBusy() override { core::showBusy(shell_); }
  void hideBusy() override { core::hideBusy(shell_); }

 private:
  Shell& shell_;
};

}  // namespace core
