/*
 * Finds the slot of a texture within its paintable, aims the decal at that slot and stamps it.
 * PaintBodyAndClothes runs this for every decal of two layers, body first and clothes second.
 */
#include "game/combat/gore/PaintOnTexture.h"

#include "game/combat/painting/DeformableSystem.h"

namespace bonebox {

int PaintOnTexture(engine::Paintable& paintable, const engine::PaintTexture* target, engine::PaintDecal& decal,
                   const engine::Vector3& point, const engine::Quaternion& rotation) {
  auto& textures = paintable.textures();
  for (size_t i = 0; i < textures.size(); ++i) {
    // Compared by address, so the target must point into this paintable's own list; an equal copy
    // does not match.
    if (&textures[i] != target) continue;
    decal.SetTargetIndex(static_cast<int>(i));
    return paintable.Paint(decal, point, rotation, 1, false, 0, 0);
  }
  return 0;
}

void PaintBodyAndClothes(DeformableSystem& system, const std::vector<engine::AssetRef<engine::PaintDecal>>& blood,
                         const std::vector<engine::AssetRef<engine::PaintDecal>>& cloth, const engine::Vector3& point,
                         const engine::Quaternion& rotation) {
  auto stamp = [&](engine::Paintable* paintable, const engine::PaintTexture* texture,
                   const std::vector<engine::AssetRef<engine::PaintDecal>>& decals) {
    // A missing paintable or texture skips this layer only; the other one is still stamped.
    if (!paintable || !texture) return;
    for (const auto& decal : decals)
      if (decal) PaintOnTexture(*paintable, texture, *decal.get(), point, rotation);
  };
  stamp(system.BodyPaintable(), system.BodyPaintTexture(), blood);
  stamp(system.ClothesPaintable(), system.ClothesPaintTexture(), cloth);
}

}  // namespace bonebox
