#pragma once
// One part of a character's look: a renderer (and an optional object shown with it) that a skin
// kit switches on and off. Kits share the body's meshes, so a part also names the materials it
// wears in its kit; they are put on when the part is shown (none: the renderer keeps its own).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/entities/interactive/PaintMaterialType.h"

namespace bonebox {

class Skin : public engine::Component, public IActivatiable {
 public:
  bool IsActive() const override;
  void Activate() override;
  void Deactivate() override;

  engine::RendererComponent* Renderer() const { return _renderer.Get(); }
  const std::vector<engine::AssetRef<engine::Material>>& Materials() const { return _materials; }
  bool ItsBody() const { return _itsBody; }
  bonebox::PaintMaterialType PaintMaterialType() const { return _paintMaterialType; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Renderer", &Skin::_renderer);
    f.Field("Other", &Skin::_other);
    f.Field("ItsBody", &Skin::_itsBody);
    f.Field("PaintMaterialType", &Skin::_paintMaterialType);
    f.Field("Materials", &Skin::_materials);
  }

 private:
  engine::Handle<engine::RendererComponent> _renderer;
  engine::Handle<engine::GameObject> _other;
  bool _itsBody = false;
  bonebox::PaintMaterialType _paintMaterialType = bonebox::PaintMaterialType::Skin;
  std::vector<engine::AssetRef<engine::Material>> _materials;
};

}  // namespace bonebox
