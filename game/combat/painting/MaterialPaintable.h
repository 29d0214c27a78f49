#pragma once
// The paint target of a prop or a piece of scenery: a weapon hands it one request per material it
// carries decals for, and it stamps only the requests of its own material (bullet holes on a
// metal barrel, not the blood meant for skin), through the paintable of its mesh. The paintable
// makes its texture copy on the first paint.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/painting/Paintable.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/PaintContracts.h"

namespace bonebox {

class MaterialPaintable : public engine::Component, public IPaintable {
 public:
  void Paint(const PaintData& data) override;

  bonebox::PaintMaterialType MaterialType() const { return _materialType; }
  engine::Paintable* TargetPaintable() const { return _paintable.Get(); }
  void Configure(bonebox::PaintMaterialType type, engine::Paintable* paintable, int texture);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_materialType", &MaterialPaintable::_materialType);
    f.Field("_paintable", &MaterialPaintable::_paintable);
    f.Field("_paintableTexture", &MaterialPaintable::_paintableTexture);
  }

 private:
  bonebox::PaintMaterialType _materialType = bonebox::PaintMaterialType::Metall;
  engine::Handle<engine::Paintable> _paintable;
  int _paintableTexture = 0;
};

}  // namespace bonebox
