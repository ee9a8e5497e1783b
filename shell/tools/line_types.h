// The command line types of a tool: one row each, read by the tool editor and the engine.
#pragma once

#include <string_view>

#include "shell/tools/tool_engine.h"

namespace tools {

struct LineType {
  char letter;              // as KZ_TOOLS.DAT stores it
  std::string_view keys;    // what the editor's type question takes; the first is what it shows
  std::string_view legend;  // the editor's legend row; empty where another type's row names this one
  LineRun run;              // nothing for the lines that only describe the tool
};

// In the order of the editor's type question; the legend rows come out in this order too.
inline constexpr LineType kLineTypes[] = {
    {'#', "#3", "# - DOS Command", &ToolEngine::runDosCommand},
    {'C', "C", "", nullptr},
    {'D', "D", "D,C - Description,Comment", nullptr},
    {'N', "T", "T - Tool", &ToolEngine::runImbed},
    {'S', "S", "S - Set Variable", &ToolEngine::runSet},
    {'U', "U", "U,W - Get User Input", &ToolEngine::runInput},
    {'W', "W", "", &ToolEngine::runInput},
    {'M', "M", "M - Message", &ToolEngine::runMessage},
    {'P', "P", "P - Password", &ToolEngine::runPassword},
    {'K', "K", "K - Stuff Keyboard", &ToolEngine::runKeyStuff},
    {'G', "G", "G - Goto Page", &ToolEngine::runGoToPage},
};

// The type stored as `letter`, or nothing for a letter no type has.
constexpr const LineType* lineType(char letter) {
  for (const LineType& t : kLineTypes)
    if (t.letter == letter) return &t;
  return nullptr;
}

// The type the editor's key (upper case) chooses, or nothing.
constexpr const LineType* lineTypeOfKey(char key) {
  for (const LineType& t : kLineTypes)
    if (key != 0 && t.keys.find(key) != std::string_view::npos) return &t;
  return nullptr;
}

}  // namespace tools
