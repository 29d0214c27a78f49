#pragma once
// Renders the main camera into an RGB picture (height first in the arguments), now or, asked for
// a file, at the end of the current frame.
#include <string>

#include "engine/platform/Png.h"

namespace bonebox {

class IScreenshotTaker {
 public:
  virtual ~IScreenshotTaker() = default;
  // Asks for a picture at the component's size, written as [path]/[name].png after this frame.
  virtual void TakeScreenshot(const std::string& path, const std::string& name) = 0;
  virtual engine::PixelImage TakeScreenshot(int heigth, int width) = 0;
};

}  // namespace bonebox
