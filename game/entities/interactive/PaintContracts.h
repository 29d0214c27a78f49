#pragma once
// A paint request and what can take one. Weapons build one request per material they carry decals
// for (blood for skin, holes for cloth or metal) and hand it to the paintable they reached; skins
// stamp its decals, body parts pass it on to whoever paints the skins that cover them.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/painting/PaintDecal.h"
#include "game/entities/interactive/PaintMaterialType.h"

namespace engine {
class Paintable;
}  // namespace engine

namespace bonebox {

struct PaintData {
  bonebox::PaintMaterialType PaintMaterialType = bonebox::PaintMaterialType::Skin;
  // Borrowed from the weapon's template, which outlives every request.
  std::vector<engine::PaintDecal*> Decals;
  engine::Vector3 Point{0};
  // The way the stroke runs: into the surface.
  engine::Vector3 Direction{0, 0, 1};

  PaintData(bonebox::PaintMaterialType type, std::vector<engine::PaintDecal*> decals, const engine::Vector3& point,
            const engine::Vector3& direction)
      : PaintMaterialType(type), Decals(std::move(decals)), Point(point), Direction(direction) {}
};

// Stamps every decal of the request into texture `texture` of `paintable`, at the request's point
// and looking along its direction (pressure 1, no preview, priority 0, seed 0), making the
// paintable's copies first. Returns the texels changed; nothing for a texture it does not have.
int StampPaintData(engine::Paintable& paintable, int texture, const PaintData& data);

class IPaintable {
 public:
  virtual ~IPaintable() = default;
  engine::Event<const PaintData&, IPaintable*> PaintSignal;
  virtual void Paint(const PaintData& data) = 0;
};

}  // namespace bonebox
