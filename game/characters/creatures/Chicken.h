#pragma once
// The creature that fires from its eyes: every volley is one shot of the gun standing second in
// its entity's interactives (along the player's view while the player controls it, else at its
// head's look point), while its eye laser is what it shows as its current shootable. Nothing
// switches the laser's beams on by themselves; stopping the fire switches them off.
#include "game/characters/creatures/Creature.h"
#include "game/characters/creatures/SkibidiRayEyes.h"

namespace bonebox {

class Chicken : public Creature {
 public:
  // Where the firing gun stands in the entity's interactives.
  static constexpr size_t kEyesIndex = 1;

  void Init(IInteractable* entity) override;
  IShootable* CurentShootable() const override { return _skibidiEyes.Get(); }
  IShootable* Eyes() const { return _eyes; }

  template <class L>
  static void DeclareFields(L& f) {
    Creature::DeclareFields(f);
    f.Field("skibidiEyes", &Chicken::_skibidiEyes);
  }

 protected:
  void FireVolley() override;
  void StopGuns() override;

 private:
  IShootable* _eyes = nullptr;
  engine::Handle<SkibidiRayEyes> _skibidiEyes;
};

}  // namespace bonebox
