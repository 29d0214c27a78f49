#pragma once
// The creature with guns mounted on it: every volley fires each mounted gun once, along the gun's
// own barrel, along the player's view while the player controls it, or else at its head's look
// point. The guns are collected once, before the first frame.
#include <vector>

#include "game/characters/creatures/Creature.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

class Skibidi : public Creature {
 public:
  IShootable* CurentShootable() const override { return shootables.empty() ? nullptr : shootables.front(); }
  const std::vector<IShootable*>& CollectedShootables() const { return shootables; }

  void Start() override;

  template <class L>
  static void DeclareFields(L& f) {
    Creature::DeclareFields(f);
    f.Field("Shootables", &Skibidi::_mountedGuns);
    f.Field("ShotFromGuns", &Skibidi::_shotFromGuns);
  }

 protected:
  void FireVolley() override;
  void StopGuns() override;

 private:
  std::vector<engine::Handle<InteractableObject>> _mountedGuns;
  bool _shotFromGuns = false;
  std::vector<IShootable*> shootables;
};

}  // namespace bonebox
