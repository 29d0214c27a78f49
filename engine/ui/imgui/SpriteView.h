#pragma once
// What the ImGui drawing layer needs of an image's sprite: the renderer's texture handle and the
// sprite's rectangle in texture coordinates (v upwards, as our textures are stored). The widgets
// only name their sprite by address; the application turns the address into this view.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Types.h"

namespace engine {

struct SpriteView {
  uint64_t textureId = 0;
  Vector2 uvMin{0, 0};  // bottom left
  Vector2 uvMax{1, 1};  // top right
};

// Null when the address names no usable sprite.
using SpriteResolver = std::function<const SpriteView*(const std::string& address)>;

}  // namespace engine
