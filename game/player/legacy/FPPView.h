#pragma once
// The first-person arms' views: what the arms show while the first-person controller holds
// something (the arms' override controller, the shown object, where shots leave and throws start),
// and the arms view's own lighter record of the same.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace bonebox::legacy {

struct FPPView {
  std::string Name = "FPP VIEW";
  engine::AssetRef<engine::RuntimeAnimatorController> AnimationOverrides;
  engine::Handle<engine::Transform> ShotPosition;
  engine::Handle<engine::Transform> ThrowPosition;
  engine::Handle<engine::GameObject> ViewObject;

  // The arms play the view's controller and its object shows.
  void ApplyView(engine::Animator* animator) const {
    if (animator) animator->SetRuntimeAnimatorController(AnimationOverrides.get());
    if (engine::GameObject* object = ViewObject.Get()) object->SetActive(true);
  }
  void HideView(engine::Animator* animator) const {
    if (animator) animator->SetRuntimeAnimatorController(nullptr);
    if (engine::GameObject* object = ViewObject.Get()) object->SetActive(false);
  }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Name", &FPPView::Name);
    f.Field("AnimationOverrides", &FPPView::AnimationOverrides);
    f.Field("ShotPosition", &FPPView::ShotPosition);
    f.Field("ThrowPosition", &FPPView::ThrowPosition);
    f.Field("ViewObject", &FPPView::ViewObject);
  }
};

struct ControllerView {
  engine::AssetRef<engine::RuntimeAnimatorController> AnimationOverrides;
  engine::Handle<engine::Transform> ShotPosition;
  engine::Handle<engine::GameObject> ViewObject;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("AnimationOverrides", &ControllerView::AnimationOverrides);
    f.Field("ShotPosition", &ControllerView::ShotPosition);
    f.Field("ViewObject", &ControllerView::ViewObject);
  }
};

}  // namespace bonebox::legacy
