// A running batch file: its lines, where it stands, its parameters and how far SHIFT moved.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace command {

struct BatchFile {
  std::string path;                 // full DOS path, for messages
  std::vector<std::string> lines;   // CP437 text without line ends
  size_t next = 0;                  // index of the line to run next
  std::vector<std::string> params;  // %0 (the name as typed) and every parameter
  size_t shift = 0;                 // how often SHIFT ran
  bool echoBefore = true;           // the ECHO state it started in, given back at its end

  // %n after the shifts so far; empty when there is none.
  std::string param(int n) const;
  // Moves to the line after the label; false when there is no such label. Only the
  // first 8 characters of a label count, and case does not.
  bool gotoLabel(std::string_view label);
};

// Reads a batch file through the DOS services: lines end at CR LF or LF, Ctrl+Z ends
// the text. Error::None or the DOS error of the open or read.
dos::Error loadBatchFile(const std::string& dosPath, BatchFile& batch);

// The label a line declares (":NAME rest" -> "NAME"), or nullopt.
std::optional<std::string> labelOfLine(std::string_view line);

}  // namespace command
