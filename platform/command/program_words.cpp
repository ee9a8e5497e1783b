// Splitting a command tail into the words of a DOS program.
#include "platform/command/program_words.h"

#include <algorithm>

namespace command {

// One pass builds the current word and closes it at an unquoted blank or before a switch; empty
// words are never stored, so runs of blanks vanish. The help tests work on these words, so a "/?"
// inside quotes does not match.
std::vector<std::string> programWords(std::string_view tail) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  auto finish = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    bool digitNext = i + 1 < tail.size() && tail[i + 1] >= '0' && tail[i + 1] <= '9';
    if (c == '"') {
      quoted = !quoted;
      word += c;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      finish();
    } else if (!quoted && c == '/' && !word.empty() && word.front() != '"' && !digitNext) {
      // A word that began with a quote is not cut here: "A B"/S stays one word, quotes included.
      finish();
      word += c;
    } else {
      word += c;
    }
  }
  finish();
  return words;
}

bool isSwitch(std::string_view word) { return !word.empty() && word.front() == '/'; }

std::vector<std::string> splitAtSlashes(std::string_view text) {
  std::vector<std::string> pieces;
  for (size_t at = 0; at < text.size();) {
    // Searching from at + 1 steps over the slash that opens the piece, so every pass moves on:
    // "/A/B" is cut at 2, then at 4.
    const size_t end = std::min(text.find('/', at + 1), text.size());
    pieces.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return pieces;
}

bool wantsHelp(std::string_view tail) {
  for (const auto& w : programWords(tail))
    if (w == "/?") return true;
  return false;
}

bool wantsHelpFirst(std::string_view tail) {
  auto words = programWords(tail);
  return !words.empty() && words.front() == "/?";
}

}  // namespace command
