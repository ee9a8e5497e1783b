// The resident hooks (timer, keyboard, critical errors) as an in-memory run sees them: taken
// down while the child has the machine, put back when it returns.
#pragma once

namespace tools {

// The scheduler's hooks implement it; a tools state without them has nothing to take down.
class ResidentHooks {
 public:
  virtual ~ResidentHooks() = default;
  virtual void release() = 0;
  virtual void restore() = 0;
};

}  // namespace tools
