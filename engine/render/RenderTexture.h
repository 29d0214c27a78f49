#pragma once
// An off-screen colour target (RGBA8) with a 24-bit depth buffer. Cameras draw into it when it
// is their target texture; read it back through the renderer's back end. With anti-aliasing
// above 1 it is drawn multisampled and resolved to its plain size after every camera, so
// read-back still gives exactly width x height pixels.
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
  // Samples per pixel: 1 (none), 2, 4 or 8. Other counts take the next lower of these (0 and
  // below take 1); the GL back end also caps them at what the driver offers.
  int antiAliasing() const { return _antiAliasing; }
  void SetAntiAliasing(int samples);
  GpuSlot& gpu() const { return _gpu; }

 private:
  int _width;
  int _height;
  int _depthBits;
  int _antiAliasing = 1;
  mutable GpuSlot _gpu;
};

}  // namespace engine
