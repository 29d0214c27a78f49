#pragma once
// Swaps a rotor's blades for a blur disc as it spins up: the spin speed picks one of the blur
// textures (slow to fast) for the blur material; from the third texture on the blades hide and
// the blur discs show. Without textures the material stays as it is and only the blades toggle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/serialization/FieldCodec.h"
#include "game/vehicles/helicopter/HeliRotors.h"

namespace bonebox::Skyvex {

class HeliRotorBlur : public engine::Component, public IHeliRotor {
 public:
  void Awake() override;
  void UpdateRotor(float dps, InputController& inputController) override;

  // The blur texture for a spin speed; -1 without textures.
  int TextureIndex(float dps) const;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("BlurGeo", &HeliRotorBlur::_blurGeo);
    f.Field("DoubleSideBlurGeo", &HeliRotorBlur::_doubleSideBlurGeo);
    f.Field("MaxDPS", &HeliRotorBlur::_maxDPS);
    f.Field("BlurMat", &HeliRotorBlur::_blurMat);
    f.Field("Blades", &HeliRotorBlur::_blades);
    f.Field("BlurTextures", &HeliRotorBlur::_blurTextures);
  }

  // For rotors assembled in code.
  void SetParts(engine::GameObject* blurGeo, std::vector<engine::Handle<engine::GameObject>> blades) {
    _blurGeo = blurGeo;
    _blades = std::move(blades);
  }
  void SetTextures(engine::Material* material, std::vector<engine::AssetRef<engine::Texture2D>> textures) {
    _blurMat = engine::AssetRef<engine::Material>(material, "");
    _blurTextures = std::move(textures);
  }

 private:
  engine::Handle<engine::GameObject> _blurGeo;
  engine::Handle<engine::GameObject> _doubleSideBlurGeo;
  float _maxDPS = 5400;
  engine::AssetRef<engine::Material> _blurMat;
  std::vector<engine::Handle<engine::GameObject>> _blades;
  std::vector<engine::AssetRef<engine::Texture2D>> _blurTextures;
};

}  // namespace bonebox::Skyvex
