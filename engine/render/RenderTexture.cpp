/*
 * Clamps a render target's size and rounds its sample count down.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/platform/Png.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string_view name)
    : _width(std::clamp(width, 1, kDefaultMaxImageDimension)),
      _height(std::clamp(height, 1, kDefaultMaxImageDimension)),
      _depthBits(depthBits) {
  SetName(name);
}

void RenderTexture::SetAntiAliasing(int samples) {
  // For 6 samples this goes 1, 2, 4 and stops, as 8 exceeds 6.
  int allowed = 1;
  while (allowed * 2 <= std::min(samples, 8)) allowed *= 2;
  _antiAliasing = allowed;
}

}  // namespace engine
