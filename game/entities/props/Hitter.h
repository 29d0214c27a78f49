#pragma once
// A weapon that strikes by itself: every physics step it asks its entity's melee weapon to hit,
// and after each strike that lands it rests `_cooldown` seconds of game time.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

class IHittable;

class Hitter : public engine::Component {
 public:
  void OnEnable() override;
  void FixedUpdate() override;
  bool IsBusy() const { return _isBusy; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_interactableObject", &Hitter::_interactableObject);
    f.Field("_cooldown", &Hitter::_cooldown);
  }

 private:
  engine::Sequence CoolDown();

  engine::Handle<InteractableObject> _interactableObject;
  float _cooldown = 1;
  bool _isBusy = false;
  IHittable* meleeWeapon = nullptr;
  engine::SequenceHandle _coolingDown;
};

}  // namespace bonebox
