// Plain text files as DOS keeps them: CR LF line ends, 7-bit characters.
#pragma once

#include <string>
#include <string_view>

namespace distmaker {

// Every line of `source` ended with CR LF. False with `error` set for a tab, a control
// character or a byte above 127, or a line wider than the 80-column screen.
bool makeDosText(std::string_view source, std::string& out, std::string& error);

}  // namespace distmaker
