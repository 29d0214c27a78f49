#pragma once
// The demolition yard's director, standing in for a player until characters hold tools: it sets
// up a barrel in a ring of ragdolls with crates, a mine under a dangling crate beside a second
// barrel and a gas cylinder, and then plays the yard through the real game paths: a rifle shoots
// the first barrel until its health ends, a crate drops on the mine (whose blast sets off the
// barrel and the cylinder beside it), a gravity gun carries a crate along a turning aim, and a
// taser latches on a character until it is carried beyond the wire. It logs each step ("[YARD]")
// so a session can follow it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/combat/firearms/Firearm.h"
#include "game/combat/tools/GravityGun.h"
#include "game/combat/tools/Taser.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

class DemolitionYard : public engine::Component {
 public:
  std::string character = "Entities/Characters/HumanoidCharacter";
  std::string barrel = "Entities/Props/ExplosiveBarrel";
  std::string gasCylinder = "Entities/Props/GasCylinder";
  std::string mine = "Entities/Props/LandMine";
  std::string crate = "Entities/Props/WoodenCrate";
  std::string rifle = "Entities/Weapons/Rifle";
  std::string gravityGun = "Entities/Tools/GravityGun";
  std::string taser = "Entities/Tools/Taser";
  int ragdolls = 6;
  float ringRadius = 2.2f;
  float firstShotAfter = 2;  // s, so everyone stands first

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("character", &DemolitionYard::character)
        .Field("barrel", &DemolitionYard::barrel)
        .Field("gasCylinder", &DemolitionYard::gasCylinder)
        .Field("mine", &DemolitionYard::mine)
        .Field("crate", &DemolitionYard::crate)
        .Field("rifle", &DemolitionYard::rifle)
        .Field("gravityGun", &DemolitionYard::gravityGun)
        .Field("taser", &DemolitionYard::taser)
        .Field("ragdolls", &DemolitionYard::ragdolls)
        .Field("ringRadius", &DemolitionYard::ringRadius)
        .Field("firstShotAfter", &DemolitionYard::firstShotAfter);
  }

 private:
  // One explosive of the yard and how often it went off.
  struct Charge {
    std::string name;
    engine::Handle<InteractableObject> entity;
    int blasts = 0;
  };
  struct Tracked {
    engine::Handle<engine::Rigidbody> body;
    engine::Vector3 from{0};
  };

  InteractableObject* SpawnEntity(const std::string& address, const engine::Vector3& at,
                                  const engine::Vector3& facing = engine::Vector3(0, 0, 1));
  RagdollCharacterController* SpawnCharacter(const engine::Vector3& at, const engine::Vector3& facing);
  void Watch(const std::string& name, InteractableObject* entity);
  void ShootBarrel();
  void DropOnMine();
  void CatchWithGravityGun();
  void TurnGravityGun(float t);
  void ReleaseGravityGun();
  void AimTools();
  engine::Vector3 ChestOfVictim() const;
  void Tase();
  void CarryTaserAway();
  void ReportBlast();
  void ReportEnd();
  void Frame(const engine::Vector3& from, const engine::Vector3& at);
  void Hold(InteractableObject* tool, const engine::Vector3& muzzleAt, const engine::Vector3& aim);
  int Thrown(const std::vector<Tracked>& tracked, float metres) const;

  std::vector<Charge> _charges;
  std::vector<engine::SubscriptionToken> _tokens;
  std::vector<Tracked> _ring;
  std::vector<Tracked> _crates;
  engine::Handle<InteractableObject> _rifle, _gravityGun, _taser, _carried, _dangling;
  engine::Handle<RagdollCharacterController> _tased;
  engine::Vector3 _gunAt{0}, _gunAim{0, 0, 1}, _carriedPoint{0}, _taserAt{0};
  float _age = 0;
  int _step = 0;
  float _nextAt = 0;
  int _shots = 0;
};

}  // namespace bonebox
