#pragma once
// The simplest paint target: weapons that look for something to paint find it, and every request
// is dropped (nothing is stamped on its textures, no paint signal is raised). A body carrying it
// takes no marks, whatever the weapon's decals.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/painting/Paintable.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/PaintContracts.h"
#include "game/entities/interactive/PaintMaterialType.h"

namespace bonebox {

class SimplePaintable : public engine::Component, public IPaintable {
 public:
  void Paint(const PaintData&) override {}
  bonebox::PaintMaterialType MaterialType() const { return _materialType; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_materialType", &SimplePaintable::_materialType);
    f.Field("_paintableTextures", &SimplePaintable::_paintableTextures);
  }

 private:
  bonebox::PaintMaterialType _materialType = bonebox::PaintMaterialType::Skin;
  std::vector<engine::Handle<engine::Paintable>> _paintableTextures;
};

}  // namespace bonebox
