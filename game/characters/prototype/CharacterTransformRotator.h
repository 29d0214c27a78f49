#pragma once
// Turns a root to face a target across the ground after every frame: at once, or with `_smooth`
// by `lerp` × the physics step of the way each frame. A target straight above or below (or on
// the root) gives no direction, and the root faces the world's forward.
#include <string>

#include "engine/animation/AnimatorReceivers.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class CharacterTransformRotator : public engine::Component {
 public:
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_root", &CharacterTransformRotator::_root);
    f.Field("_target", &CharacterTransformRotator::_target);
    f.Field("_smooth", &CharacterTransformRotator::_smooth);
    f.Field("lerp", &CharacterTransformRotator::lerp);
  }

 private:
  engine::Handle<engine::Transform> _root;
  engine::Handle<engine::Transform> _target;
  bool _smooth = false;
  float lerp = 10;
};

// Relays the animation events of the prototype character's clips as one event with the clip's
// text.
class AnimatorEventHandler : public engine::Component, public engine::IAnimationEventReceiver {
 public:
  engine::Event<const std::string&> AnimationEvent;

  void TriggerEvent(const std::string& eventName) { AnimationEvent.Raise(eventName); }
  void OnAnimationEvent(const engine::AnimationEvent& event) override {
    if (event.stringParameter) TriggerEvent(*event.stringParameter);
  }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }
};

}  // namespace bonebox
