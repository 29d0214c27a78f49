#pragma once
// Won when every character the mission's spawners made so far has died. It tracks each spawned
// entity with health and completes when the last tracked one ends, even while another spawner is
// still creating.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/meta/missions/EntitySpawner.h"
#include "game/meta/missions/MissionConditions.h"

namespace bonebox {

class IHealth;

class AllAliveCharactersDeadCompleteCondition : public engine::Component, public IMissionCompleteCondition {
 public:
  void Awake() override;
  void OnDisable() override;
  // Completes at once, whatever is still alive.
  void TriggerMissionComplete();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_entitySpawners", &AllAliveCharactersDeadCompleteCondition::_entitySpawners);
  }

 private:
  // The entity is held by handle: its health goes with it, and a gone entity has nothing to leave.
  struct Tracked {
    engine::Handle<InteractableObject> entity;
    IHealth* health;
    engine::SubscriptionToken token;
  };
  void OnEntitySpawned(InteractableObject* entity);
  void OnHealthEnded(IHealth* health);

  std::vector<engine::Handle<EntitySpawner>> _entitySpawners;
  std::vector<engine::SubscriptionToken> _spawnerTokens;
  std::vector<Tracked> _healths;
};

}  // namespace bonebox
