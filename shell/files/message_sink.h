// How the file manager talks to the user: the shell routes these to its message box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace files {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // A message with Continue only.
  virtual void message(std::string_view text) = 0;
  // A message with Continue and Esc; false means Esc.
  virtual bool messageOrEsc(std::string_view text) {
    message(text);
    return true;
  }
  // A one-line input (file-name characters only) holding `initial`; nothing on Esc.
  virtual std::optional<std::string> askName(std::string_view prompt, std::string_view initial,
                                             size_t length) = 0;
  virtual void showBusy() {}
  virtual void hideBusy() {}
};

}  // namespace files
