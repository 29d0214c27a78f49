#pragma once
// The fight club's host: it puts the location's fighters in place through the entities factory
// (opponents facing the player's spawn point, a sparring pair facing each other, weapons on the
// floor in the player's reach) and follows them: each blow or shot that costs a fighter health,
// each fall, each get-up and each death is logged, so a session can follow the fight. The
// sparring pair keeps within reach of each other and trades punches and kicks, one blow every
// `_sparringPeriod` seconds while both stand, until one of them dies.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/di/Dependencies.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/RagdollCharacterController.h"

namespace bonebox {

class EntitiesFactory;

struct FightClubSpot {
  std::string Name;
  std::string Record;
  engine::Vector3 Position{0};
  // Where it faces: the opponents look at the player's spawn point, the sparring pair at each other.
  engine::Vector3 LookAt{0};

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Name", &FightClubSpot::Name);
    f.Field("Record", &FightClubSpot::Record);
    f.Field("Position", &FightClubSpot::Position);
    f.Field("LookAt", &FightClubSpot::LookAt);
  }
};

class FightClub : public engine::Component {
 public:
  static constexpr float kReach = 0.95f;    // m between two sparring fighters' capsules
  static constexpr float kFacing = 0.85f;   // cosine: near enough straight at the other
  static constexpr float kEyeHeight = 1.5f;
  void Construct(engine::Optional<EntitiesFactory> entitiesFactory) { _entitiesFactory = entitiesFactory; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_fighters", &FightClub::_fighters);
    f.Field("_sparringPair", &FightClub::_sparringPair);
    f.Field("_weapons", &FightClub::_weapons);
    f.Field("_sparringPeriod", &FightClub::_sparringPeriod);
  }

 private:
  struct Fighter {
    std::string name;
    engine::Handle<RagdollCharacterController> character;
    engine::SubscriptionToken hurt{}, died{}, fell{}, rose{};
    bool dead = false;
  };

  engine::Task<void> SetUp();
  engine::Task<RagdollCharacterController*> Place(const FightClubSpot& spot);
  void Follow(Fighter& fighter);
  void Unfollow(Fighter& fighter);
  void Spar();
  void KeepInReach(RagdollCharacterController& fighter, RagdollCharacterController& partner) const;
  Fighter* FighterNamed(const std::string& name);

  std::vector<FightClubSpot> _fighters;
  std::vector<FightClubSpot> _sparringPair;
  std::vector<FightClubSpot> _weapons;
  float _sparringPeriod = 1.2f;
  EntitiesFactory* _entitiesFactory = nullptr;
  std::vector<std::unique_ptr<Fighter>> _followed;
  std::vector<engine::Handle<RagdollCharacterController>> _sparring;
  engine::Task<void> _setUp;
  bool _ready = false;
  bool _sparringOver = false;
  float _nextBlow = 0;
  int _blows = 0;
};

}  // namespace bonebox
