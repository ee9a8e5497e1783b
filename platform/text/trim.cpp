// Blanks off the ends of a text.
#include "platform/text/trim.h"

namespace text {

// Finds the outermost character that is not a blank and cuts there; blanks alone give an empty
// result. trimRight returns a copy, the others views into the caller's characters, which must
// outlive them.
std::string trimRight(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string_view trimLeft(std::string_view text) {
  size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view trim(std::string_view text) {
  text = trimLeft(text);
  size_t end = text.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace text
