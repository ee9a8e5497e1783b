// The host entry a copy or move makes: the source's host name when the DOS name came
// from the source, else the name DOS creates.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"

namespace dos {

struct Landing {
  Resolved dst;          // resolved for writing; `dst.host` is the entry to write
  std::string replaced;  // another host entry the DOS name stood for, to remove after; "" for none
};

// Errors of resolving either path. `dst.exists` says whether the DOS name `to` stands for
// an entry now.
Error landingFor(std::string_view from, std::string_view to, TargetName name, Landing& out);

}  // namespace dos
