// The video buffer and the installed display as the input layer's screen side.
#pragma once

#include "platform/input/screen_side.h"

namespace pc {

class VideoScreen : public input::ScreenSide {
 public:
  void present(const input::TextPointer* pointer) override;
  int rows() const override;
};

}  // namespace pc
