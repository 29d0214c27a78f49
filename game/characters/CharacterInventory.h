#pragma once
// What is in the character's hand, in three roles: the held thing, its firing role and its melee
// role. Every assignment is announced (even one that changes nothing), so the combat part can end
// an aim or a burst the moment the hand changes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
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
  IShootable* ShootableInHand() const { return _shootable; }
  void SetShootableInHand(IShootable* shootable) {
    _shootable = shootable;
    HandedObjectChanged.Raise();
  }
  IHittable* HittableInHand() const { return _hittable; }
  void SetHittableInHand(IHittable* hittable) {
    _hittable = hittable;
    HandedObjectChanged.Raise();
  }

 private:
  IGrabbable* _grabbable = nullptr;
  IShootable* _shootable = nullptr;
  IHittable* _hittable = nullptr;
};

}  // namespace bonebox
