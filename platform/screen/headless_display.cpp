// The headless back end: a copy of each presented frame instead of a terminal.
#include "platform/screen/headless_display.h"

namespace screen {

void HeadlessDisplay::present(const Screen& s) {
  frame_ = s;
  ++presents_;
}

}  // namespace screen
