#pragma once
// Template helpers that make copies of one thing differ: one of several variants shown at a
// random turn, one of several decals at a random depth and turn, and the first of several effect
// variants. Disabling hides every variant.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

namespace bonebox {

class ActiveRandomObjectOnEnable : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_sceneObjects", &ActiveRandomObjectOnEnable::_sceneObjects);
  }

 private:
  std::vector<engine::Handle<engine::GameObject>> _sceneObjects;
};

class ChooseRandomDecalOnEnable : public engine::Component {
 public:
  // Overlapping decals are pushed apart by up to this much, so they do not flicker.
  static constexpr float kDepthJitter = 0.001f;

  void OnEnable() override;
  void OnDisable() override;
  engine::GameObject* ChoosedDecal() const { return choosedDecal.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_decals", &ChooseRandomDecalOnEnable::_decals);
  }

 private:
  std::vector<engine::Handle<engine::GameObject>> _decals;
  engine::Handle<engine::GameObject> choosedDecal;
};

class PseudoVolumetricEffect : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Setup() {}
  engine::GameObject* ChoosedEffect() const { return choosedEffect.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_scaleRange", &PseudoVolumetricEffect::_scaleRange);
    f.Field("_effects", &PseudoVolumetricEffect::_effects);
  }

 private:
  engine::Vector2 _scaleRange{1, 1};
  std::vector<engine::Handle<engine::GameObject>> _effects;
  engine::Handle<engine::GameObject> choosedEffect;
};

}  // namespace bonebox
