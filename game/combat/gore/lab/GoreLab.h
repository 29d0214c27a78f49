#pragma once
// The gore lab scene's director: four characters with their gore fitted stand in a row. A katana
// cuts the first one's left arm, then the forearm of the same arm (one stump, one loose arm), and
// a rifle wounds its chest and right forearm; a shot that detaches takes the second one's right
// leg; a crate is thrown at the third and a spear after it; the fourth falls onto a spike trap.
// The rifle also holes a small crate. It logs each step and a closing report (health, severed
// muscles, splats, paint, wounds on the skins, holes in the crate, pierced bodies), so a session
// can follow it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/combat/gore/HumanoidGoreKit.h"
#include "game/combat/melee/MeleeWeapon.h"
#include "game/combat/piercing/Spike.h"
#include "game/core/services/GameSettingsService.h"

namespace bonebox {

class GoreLab : public engine::Component {
 public:
  std::string character = "Entities/Characters/HumanoidCharacter";
  std::string katana = "Entities/Weapons/Katana";
  std::string crate = "Entities/Props/WoodenCrate";
  std::string spear = "Entities/Weapons/Spear";
  std::string spikeTrap = "Entities/Props/SpikeTrap";
  std::string rifle = "Entities/Weapons/Rifle";
  std::string target = "Entities/Props/SmallCrate";
  float spacing = 2.5f;
  float reportAt = 10.5f;

  void Construct(engine::Optional<GameSettingsService> settings) { _settings = settings; }
  void Start() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("character", &GoreLab::character)
        .Field("katana", &GoreLab::katana)
        .Field("crate", &GoreLab::crate)
        .Field("spear", &GoreLab::spear)
        .Field("spikeTrap", &GoreLab::spikeTrap)
        .Field("rifle", &GoreLab::rifle)
        .Field("target", &GoreLab::target)
        .Field("spacing", &GoreLab::spacing)
        .Field("reportAt", &GoreLab::reportAt);
  }

 private:
  struct Subject {
    engine::Handle<RagdollCharacterController> controller;
    GoreKit kit;
    std::string name;
  };
  Subject* Spawn(const std::string& name, const engine::Vector3& at);
  engine::GameObject* SpawnProp(const std::string& address, const engine::Vector3& at);
  HumanBodyPart* PartOf(Subject& subject, BodyPart type) const;
  void Cut(Subject& subject, BodyPart type);
  void ShootOff(Subject& subject, BodyPart type);
  void ShootWith(const std::string& what, const engine::Vector3& at);
  int WoundsOnSkins(Subject& subject) const;
  void Throw(const std::string& address, Subject& subject, BodyPart at, float speed);
  void DropOntoSpikes(Subject& subject);
  void Report();
  int SeveredMuscles(Subject& subject) const;
  int Health(Subject& subject) const;

  GameSettingsService* _settings = nullptr;
  GoreKitAssets _assets;
  std::vector<Subject> _subjects;
  engine::Handle<engine::GameObject> _katana;
  MeleeWeapon* _melee = nullptr;
  engine::Handle<Spike> _spike;
  engine::Handle<engine::GameObject> _rifle;
  engine::Handle<engine::GameObject> _target;
  std::vector<engine::Handle<engine::GameObject>> _thrown;
  struct Launch {
    engine::Handle<engine::GameObject> object;
    engine::Vector3 velocity{0};
  };
  std::vector<Launch> _launches;
  int _crateHealthBefore = 0;
  float _age = 0;
  int _step = 0;
};

}  // namespace bonebox
