// Tools files (KZ_TOOLS.DAT, kzephtls.sys) written from their readable source.
//
// Source lines: "first <text>" gives the file's first line ("\0" in it stands for a zero
// byte) and must come first; "tool <flags hex> <name>" starts a tool; "<conditions> <type> <text>" adds
// a command line, where <conditions> is "-" (always) or letters of "p<>1wf" and <type> is
// the stored line type letter; lines starting with "//" and blank lines are skipped.
#pragma once

#include <string>
#include <string_view>

namespace distmaker {

// The whole file: the first line (CR LF added), then every tool. False with `error` set
// when the source breaks a rule of the format.
bool makeToolsFile(std::string_view source, std::string& out, std::string& error);

}  // namespace distmaker
