#pragma once
// One part of a character's look: a renderer (and an optional object shown with it) that a skin
// kit switches on and off. Kits share the body's meshes, so a part also names the materials it
// wears in its kit; they are put on when the part is shown (none: the renderer keeps its own).
// A part with a paintable takes wounds: paint reaches it only while it is shown, and hiding it
// gives the materials their own textures back.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/painting/Paintable.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/entities/interactive/PaintContracts.h"
#include "game/entities/interactive/PaintMaterialType.h"

namespace bonebox {

class Skin : public engine::Component, public IActivatiable, public IPaintable {
 public:
  bool IsActive() const override;
  void Activate() override;
  void Deactivate() override;
  // Stamps every decal of the request at its point, looking along its direction, into this
  // part's paint texture; nothing while the part is hidden or has no paintable.
  void Paint(const PaintData& data) override;

  engine::RendererComponent* Renderer() const { return _renderer.Get(); }
  const std::vector<engine::AssetRef<engine::Material>>& Materials() const { return _materials; }
  bool ItsBody() const { return _itsBody; }
  bonebox::PaintMaterialType PaintMaterialType() const { return _paintMaterialType; }
  engine::Paintable* Paintable() const { return _paintable.Get(); }
  // The body parts (BodyPart numbers) this part covers: wounds on them reach it.
  const std::vector<int32_t>& BodyParts() const { return _bodyParts; }
  bool Covers(int32_t bodyPart) const;
  // For looks assembled in code.
  void SetRenderer(engine::RendererComponent* renderer) { _renderer = renderer; }
  void SetPaint(engine::Paintable* paintable, int texture, std::vector<int32_t> bodyParts);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Paintable", &Skin::_paintable);
    f.Field("PaintableTexture", &Skin::_paintableTexture);
    f.Field("Renderer", &Skin::_renderer);
    f.Field("Other", &Skin::_other);
    f.Field("ItsBody", &Skin::_itsBody);
    f.Field("PaintMaterialType", &Skin::_paintMaterialType);
    f.Field("BodyParts", &Skin::_bodyParts);
    f.Field("Materials", &Skin::_materials);
  }

 private:
  engine::Handle<engine::Paintable> _paintable;
  int _paintableTexture = 0;  // index into the paintable's textures
  engine::Handle<engine::RendererComponent> _renderer;
  engine::Handle<engine::GameObject> _other;
  bool _itsBody = false;
  bonebox::PaintMaterialType _paintMaterialType = bonebox::PaintMaterialType::Skin;
  std::vector<int32_t> _bodyParts;
  std::vector<engine::AssetRef<engine::Material>> _materials;
};

}  // namespace bonebox
