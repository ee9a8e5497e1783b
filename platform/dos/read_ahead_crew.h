// Work split into parts over threads that stay for the next call: starting threads afresh
// for every large folder cost more than the stats they shared out.
#pragma once

#include <functional>

namespace dos {

// Runs part(0) .. part(n - 1) and returns when all have run: part(0) on the calling thread,
// each other part on a thread of its own while threads can be had. A part must not call
// this again.
void runInParts(unsigned n, const std::function<void(unsigned)>& part);

}  // namespace dos
