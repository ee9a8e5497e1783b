// Trailing blanks off.
#include "platform/text/trim.h"

namespace text {

std::string trimRight(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

}  // namespace text
