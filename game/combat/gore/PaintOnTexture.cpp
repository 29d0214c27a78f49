#include "game/combat/gore/PaintOnTexture.h"

namespace bonebox {

int PaintOnTexture(engine::Paintable& paintable, const engine::PaintTexture* target, engine::PaintDecal& decal,
                   const engine::Vector3& point, const engine::Quaternion& rotation) {
  auto& textures = paintable.textures();
  for (size_t i = 0; i < textures.size(); ++i) {
    if (&textures[i] != target) continue;
    decal.SetTargetIndex(static_cast<int>(i));
    return paintable.Paint(decal, point, rotation, 1, false, 0, 0);
  }
  return 0;
}

}  // namespace bonebox
