#pragma once
// The armoury's host: it lays out every gun of the catalogue on the racks through the entities
// factory, stands target characters and crates down range, and keeps the older guns on a firing
// stand that fires a burst along the player's view whenever the player's character comes up to
// it (one burst per approach). It logs what the guns do, so a session can follow: railgun and
// blank-carbine shots, balloons tied, the plunger sticking and coming off, saw cuts, weld-gun
// links and the stand's bursts.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/di/Dependencies.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/serialization/Template.h"
#include "game/combat/fightclub/FightClub.h"
#include "game/combat/ranged/older/OlderFirearm.h"

namespace bonebox {

class EntitiesFactory;
class IPlayer;
class InteractableObject;
class Plunger;

class Armoury : public engine::Component {
 public:
  static constexpr float kStandReach = 2.0f;  // m from the stand that sets it off
  static constexpr float kWatchPeriod = 0.25f;  // s between looks at the plunger and the links

  void Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IPlayer> player) {
    _entitiesFactory = entitiesFactory;
    _player = player;
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_guns", &Armoury::_guns);
    f.Field("_targets", &Armoury::_targets);
    f.Field("_props", &Armoury::_props);
    f.Field("_standGuns", &Armoury::_standGuns);
    f.Field("_standPosition", &Armoury::_standPosition);
    f.Field("_burstSeconds", &Armoury::_burstSeconds);
  }

 private:
  engine::Task<void> SetUp();
  void Follow(InteractableObject& gun, const std::string& name);
  void BuildStand();
  void WatchStand();
  void WatchPlungers();
  void WatchLinks();
  void StopBurst();

  std::vector<FightClubSpot> _guns;
  std::vector<FightClubSpot> _targets;
  std::vector<FightClubSpot> _props;
  std::vector<engine::AssetRef<engine::Template>> _standGuns;
  engine::Vector3 _standPosition{0};
  float _burstSeconds = 1.0f;

  EntitiesFactory* _entitiesFactory = nullptr;
  IPlayer* _player = nullptr;
  engine::Task<void> _setUp;
  bool _ready = false;
  // Every subscription to a gun, dropped with the host while the gun's entity lives.
  struct Subscription {
    engine::Handle<InteractableObject> entity;
    std::function<void()> drop;
  };
  std::vector<Subscription> _subscriptions;
  struct WatchedPlunger {
    engine::Handle<InteractableObject> entity;
    Plunger* plunger;
    bool stuck;
  };
  std::vector<WatchedPlunger> _plungers;
  std::vector<engine::Handle<older::Firearm>> _stand;
  engine::Handle<engine::GameObject> _standRoot;
  bool _playerAtStand = false;
  float _burstEndsAt = -1;
  int _burstShots = 0;
  int _burstHits = 0;
  int _bursts = 0;
  size_t _links = 0;
  float _nextWatch = 0;
};

}  // namespace bonebox
