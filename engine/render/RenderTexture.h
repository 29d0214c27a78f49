#pragma once
// An off-screen colour target (RGBA8) with a 24-bit depth buffer. Cameras draw into it when it
// is their target texture; read it back through the renderer's back end.
#include <string_view>

#include "engine/core/Object.h"
#include "engine/render/GpuResource.h"

namespace engine {

class RenderTexture : public Object {
 public:
  // Sizes are clamped to 1..4096.
  RenderTexture(int width, int height, int depthBits = 24, std::string_view name = "RenderTexture");

  int width() const { return _width; }
  int height() const { return _height; }
  int depth() const { return _depthBits; }
  GpuSlot& gpu() const { return _gpu; }

 private:
  int _width;
  int _height;
  int _depthBits;
  mutable GpuSlot _gpu;
};

}  // namespace engine
