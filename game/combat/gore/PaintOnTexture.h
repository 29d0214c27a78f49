#pragma once
// Paints a decal into one chosen texture of a paintable: the decal is aimed at that texture
// first (as the painters of blood and cloth decals do before every stamp), then stamped once with
// pressure 1, no preview, priority 0 and seed 0. Nothing happens when the texture is not one of
// the paintable's.
#include <vector>

#include "engine/serialization/FieldCodec.h"
#include "engine/math/Types.h"
#include "engine/painting/PaintDecal.h"
#include "engine/painting/Paintable.h"

namespace bonebox {

class DeformableSystem;

int PaintOnTexture(engine::Paintable& paintable, const engine::PaintTexture* target, engine::PaintDecal& decal,
                   const engine::Vector3& point, const engine::Quaternion& rotation);

// Stamps the blood decals into a character's body texture and the cloth decals into its clothes
// texture. Reading a texture wakes its paintable unless the character's painting is blocked, so a
// blocked character stays unpainted.
void PaintBodyAndClothes(DeformableSystem& system, const std::vector<engine::AssetRef<engine::PaintDecal>>& blood,
                         const std::vector<engine::AssetRef<engine::PaintDecal>>& cloth, const engine::Vector3& point,
                         const engine::Quaternion& rotation);

}  // namespace bonebox
