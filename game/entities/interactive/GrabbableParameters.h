#pragma once
// How an item is held, shared by many grabbables: the holder's replacement animation set, the
// crosshair, whether one hand holds it and whether only a titan may pick it up.
#include "engine/animation/AnimatorController.h"
#include "engine/core/Asset.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/CrosshairType.h"

namespace bonebox {

class GrabbableParameters : public engine::Asset {
 public:
  engine::AnimatorOverrideController* OverrideAnimator() const { return _overrideAnimator.get(); }
  void SetOverrideAnimator(engine::AnimatorOverrideController* controller) {
    _overrideAnimator = engine::AssetRef<engine::AnimatorOverrideController>(controller, {});
  }
  bonebox::CrosshairType CrosshairType() const { return _crosshairType; }
  bool OnlyRightHand() const { return _onlyRightHand; }
  bool OnlyTitanCanGrab() const { return _onlyTitanCanGrab; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("OverrideAnimator", &GrabbableParameters::_overrideAnimator);
    f.Field("_crosshairType", &GrabbableParameters::_crosshairType);
    f.Field("OnlyRightHand", &GrabbableParameters::_onlyRightHand);
    f.Field("OnlyTitanCanGrab", &GrabbableParameters::_onlyTitanCanGrab);
  }

 private:
  engine::AssetRef<engine::AnimatorOverrideController> _overrideAnimator;
  bonebox::CrosshairType _crosshairType = bonebox::CrosshairType::Dot;
  bool _onlyRightHand = false;
  bool _onlyTitanCanGrab = false;
};

}  // namespace bonebox
