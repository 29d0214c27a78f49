/*
 * Paints a request's decals one by one into a single texture slot and adds up the texels changed.
 */
#include "game/entities/interactive/PaintContracts.h"

#include "engine/math/VectorMath.h"
#include "engine/painting/Paintable.h"

namespace bonebox {

int StampPaintData(engine::Paintable& paintable, int texture, const PaintData& data) {
  paintable.Activate();
  if (!paintable.GetTexture(texture)) return 0;
  const engine::Quaternion rotation = engine::math::LookRotation(data.Direction);
  int texels = 0;
  for (engine::PaintDecal* decal : data.Decals) {
    if (!decal) continue;
    // The decals are borrowed and shared between requests, so the index is set again before each
    // stroke.
    decal->SetTargetIndex(texture);
    texels += paintable.Paint(*decal, data.Point, rotation, 1, false, 0, 0);
  }
  return texels;
}

}  // namespace bonebox
