#pragma once
// Renders the main camera into an RGB picture (height first in the arguments).
#include "engine/platform/Png.h"

namespace bonebox {

class IScreenshotTaker {
 public:
  virtual ~IScreenshotTaker() = default;
  virtual engine::PixelImage TakeScreenshot(int heigth, int width) = 0;
};

}  // namespace bonebox
