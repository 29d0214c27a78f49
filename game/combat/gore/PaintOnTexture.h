#pragma once
// Paints a decal into one chosen texture of a paintable: the decal is aimed at that texture
// first (as the painters of blood and cloth decals do before every stamp), then stamped once with
// pressure 1, no preview, priority 0 and seed 0. Nothing happens when the texture is not one of
// the paintable's.
#include "engine/math/Types.h"
#include "engine/painting/PaintDecal.h"
#include "engine/painting/Paintable.h"

namespace bonebox {

int PaintOnTexture(engine::Paintable& paintable, const engine::PaintTexture* target, engine::PaintDecal& decal,
                   const engine::Vector3& point, const engine::Quaternion& rotation);

}  // namespace bonebox
