// The pages file (KZ_PAGES.DAT) written from its readable source.
//
// Source lines: "page <name>" starts a page; "<hotkey> <tool name>" adds a reference,
// with "-" for no hotkey.
#pragma once

#include <string>
#include <string_view>

namespace distmaker {

bool makePagesFile(std::string_view source, std::string& out, std::string& error);

}  // namespace distmaker
