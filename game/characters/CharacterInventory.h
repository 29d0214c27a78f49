#pragma once
// What is in the character's hand, in three roles: the held thing, its firing role and its melee
// role. Every assignment is announced (even one that changes nothing), so the combat part can end
// an aim or a burst the moment the hand changes.
//
// The firing and melee roles are held by weak handle: a weapon destroyed in the hand reads as an
// empty role at once, so nothing ever fires or swings a gun that is gone.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/characters/CharacterContracts.h"

namespace bonebox {

class CharacterInventory : public engine::Component {
 public:
  engine::Event<> HandedObjectChanged;

  IGrabbable* GrabbableInHand() const { return _grabbable; }
  void SetGrabbableInHand(IGrabbable* grabbable) {
    _grabbable = grabbable;
    HandedObjectChanged.Raise();
  }
  IShootable* ShootableInHand() const { return _shootable.Get(); }
  void SetShootableInHand(IShootable* shootable);
  IHittable* HittableInHand() const { return _hittable.Get(); }
  void SetHittableInHand(IHittable* hittable);

 private:
  IGrabbable* _grabbable = nullptr;
  engine::Handle<IShootable> _shootable;
  engine::Handle<IHittable> _hittable;
};

}  // namespace bonebox
