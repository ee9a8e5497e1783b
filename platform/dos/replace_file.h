// Putting a file written beside in another's place in one step, for the layer's calls.
#pragma once

#include "platform/dos/dos_path.h"
#include "platform/dos/target_name.h"

namespace dos {

// Renames the file `src` (resolved, there) to `land.dst.host` in one host rename (through
// a link to what it points to), with `flush` the folder committed; then the entry
// `land.replaced`, if any, goes.
Error putInPlace(const Resolved& src, const Landing& land, bool flush);

}  // namespace dos
