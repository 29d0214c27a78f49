#pragma once
// Gives an effect's look its picture: a blood splat or a bullet hole for a mark, a puff or a spark
// for particles. Material files name a shader and colours but no textures, so the effect's
// template names the texture here, and it goes onto the material that the object's renderer (or
// its particle system) draws with when the effect wakes. That material is shared by every pooled
// copy of the effect, and all of them want the same picture.
#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class EffectTexture : public engine::Component {
 public:
  engine::Texture2D* Texture() const { return _texture.get(); }
  void SetTexture(engine::AssetRef<engine::Texture2D> texture) { _texture = std::move(texture); }

  void Awake() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("texture", &EffectTexture::_texture);
  }

 private:
  engine::AssetRef<engine::Texture2D> _texture;
};

}  // namespace bonebox
