// Whether COPY, MOVE and XCOPY ask before overwriting a file: /Y and /-Y on the command
// line, else COPYCMD's, else they ask when typed and not when a batch file runs them.
#pragma once

#include <string>
#include <string_view>

namespace command {

class Interpreter;

struct OverwriteChoice {
  bool ask = true;
  bool all = false;  // "All" was answered
};

OverwriteChoice overwriteChoice(Interpreter& in, int commandLineChoice);  // 1 /Y, -1 /-Y, 0 none
// "Overwrite NAME (Yes/No/All)?"; true to overwrite. `stop` set by Ctrl+C or the end of input.
bool confirmOverwrite(OverwriteChoice& c, const std::string& name, bool& stop);

}  // namespace command
