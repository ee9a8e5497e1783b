// The tools side's data files, open from start-up to exit.
#pragma once

#include "platform/dos/dos.h"

namespace tools {

struct DataFiles {
  dos::Handle pages = -1;  // KZ_PAGES.DAT
  dos::Handle tools = -1;  // KZ_TOOLS.DAT
};

}  // namespace tools
