// A command tail cut into words as the DOS programs read theirs: blanks separate,
// double quotes keep blanks inside a word (and stay in it), and a switch ("/S") starts a
// word of its own even without a blank before it ("*.TXT/S", "/C/I"), though not before
// a digit, so that "/D:12/31/93" stays one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace command {

std::vector<std::string> programWords(std::string_view tail);
bool isSwitch(std::string_view word);
// The text cut before each '/' in it, whatever stands around it: "*.TXT/LIST" -> "*.TXT",
// "/LIST"; "/A/B" -> "/A", "/B".
std::vector<std::string> splitAtSlashes(std::string_view text);
// "/?" among the words outside quotes: the command shows its usage.
bool wantsHelp(std::string_view tail);
// "/?" as the first word: an internal command shows its usage ("ECHO text /?" echoes).
bool wantsHelpFirst(std::string_view tail);

}  // namespace command
