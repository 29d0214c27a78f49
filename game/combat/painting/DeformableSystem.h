#pragma once
// A character's two paint targets, the body skin and the clothes, which blood and cloth decals
// are painted into. Each paintable stays inactive (no texture copies) until its texture is first
// asked for; once blocked, asking no longer activates anything, for the life of the component.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/painting/Paintable.h"

namespace bonebox {

class DeformableSystem : public engine::Component {
 public:
  // The paintable's texture entry that decals target (null when the entry does not exist).
  engine::PaintTexture* BodyPaintTexture() { return TextureOf(_bodyPaintable.Get(), _bodyPaintTexture); }
  engine::PaintTexture* ClothesPaintTexture() { return TextureOf(_clothesPaintable.Get(), _clothesPaintTexture); }
  engine::Paintable* BodyPaintable() const { return _bodyPaintable.Get(); }
  engine::Paintable* ClothesPaintable() const { return _clothesPaintable.Get(); }
  bool IsBlocked() const { return _blocked; }
  void Block();

  void SetPaintables(engine::Paintable* body, int bodyTexture, engine::Paintable* clothes, int clothesTexture);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_bodyPaintable", &DeformableSystem::_bodyPaintable);
    f.Field("_clothesPaintable", &DeformableSystem::_clothesPaintable);
    f.Field("_bodyPaintTexture", &DeformableSystem::_bodyPaintTexture);
    f.Field("_clothesPaintTexture", &DeformableSystem::_clothesPaintTexture);
  }

 private:
  engine::PaintTexture* TextureOf(engine::Paintable* paintable, int index);

  engine::Handle<engine::Paintable> _bodyPaintable;
  engine::Handle<engine::Paintable> _clothesPaintable;
  int _bodyPaintTexture = 0;
  int _clothesPaintTexture = 0;
  bool _blocked = false;
};

}  // namespace bonebox
