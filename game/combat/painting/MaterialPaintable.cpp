/*
 * Passes a paint request on to StampPaintData when its material matches, using the paintable and
 * texture index set by Configure or the declared fields. A missing paintable or a different
 * material ends the request silently.
 */
#include "game/combat/painting/MaterialPaintable.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void MaterialPaintable::Configure(bonebox::PaintMaterialType type, engine::Paintable* paintable, int texture) {
  _materialType = type;
  _paintable = paintable;
  _paintableTexture = texture;
}

void MaterialPaintable::Paint(const PaintData& data) {
  engine::Paintable* paintable = _paintable.Get();
  if (!paintable || data.PaintMaterialType != _materialType) return;
  StampPaintData(*paintable, _paintableTexture, data);
}

ENGINE_REGISTER_TYPE(MaterialPaintable, "bonebox.MaterialPaintable", ::engine::Component, ::bonebox::IPaintable)

}  // namespace bonebox
