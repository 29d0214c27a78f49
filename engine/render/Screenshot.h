#pragma once
// A camera's picture at the size asked for, whatever the window's size: the camera draws once
// into a render texture of exactly width x height, which is read back top-down.
#include <filesystem>

#include "engine/core/Result.h"
#include "engine/platform/Png.h"

namespace engine {

class Camera;

class Screenshot {
 public:
  // Needs a Renderer; headless (null back end) it gives the camera's clear colour at that size.
  static Result<PixelImage> CaptureCamera(Camera& camera, int width, int height, int channels = 3);
  static Status WritePng(const PixelImage& image, const std::filesystem::path& path);
};

}  // namespace engine
