#pragma once
// The shooting-range scene's director, standing in for the player until characters can hold
// guns: it places a shooter with a gun at its chest and a target character down range, fires the
// gun at the target's chest at the gun's own cadence (60 / Firerate seconds apart), then swings a
// melee weapon into a second character's head. It logs what each shot reached, the decals the
// target bleeds and whether each target went down, so a session can follow it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/combat/firearms/Firearm.h"
#include "game/combat/melee/MeleeWeapon.h"

namespace bonebox {

class ShootingRange : public engine::Component {
 public:
  std::string character = "Entities/Characters/HumanoidCharacter";
  std::string firearm = "Entities/Weapons/Rifle";
  std::string meleeWeapon = "Entities/Weapons/Bat";
  float range = 6;          // m from the shooter to the target
  int shots = 12;
  float firstShotAfter = 1.5f;  // s, so both stand first
  float reportAfter = 3;        // s after the last shot

  void Start() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("character", &ShootingRange::character)
        .Field("firearm", &ShootingRange::firearm)
        .Field("meleeWeapon", &ShootingRange::meleeWeapon)
        .Field("range", &ShootingRange::range)
        .Field("shots", &ShootingRange::shots)
        .Field("firstShotAfter", &ShootingRange::firstShotAfter)
        .Field("reportAfter", &ShootingRange::reportAfter);
  }

 private:
  RagdollCharacterController* SpawnCharacter(const engine::Vector3& at, const engine::Vector3& facing);
  engine::GameObject* SpawnWeapon(const std::string& address);
  engine::Vector3 ChestOf(RagdollCharacterController* character) const;
  void FireOnce();
  void Swing();
  void Report();

  engine::Handle<RagdollCharacterController> _shooter;
  engine::Handle<RagdollCharacterController> _target;
  engine::Handle<RagdollCharacterController> _meleeTarget;
  engine::Handle<engine::GameObject> _gun;
  engine::Handle<engine::GameObject> _bat;
  Firearm* _firearm = nullptr;
  MeleeWeapon* _melee = nullptr;
  float _age = 0;
  float _nextShot = 0;
  int _fired = 0;
  int _reached = 0;
  float _doneAt = -1;
  bool _swung = false;
  bool _reported = false;
};

}  // namespace bonebox
