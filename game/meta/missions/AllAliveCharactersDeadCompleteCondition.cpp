/*
 * Follows characters from spawn to death. A spawner's event adds the new entity's health to
 * _healths, an ended health is taken out again, and the removal that empties the list raises
 * MissionComplete. Emptiness is tested only after a removal, so a mission where nothing has
 * spawned yet is not won.
 */
#include "game/meta/missions/AllAliveCharactersDeadCompleteCondition.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

void AllAliveCharactersDeadCompleteCondition::Awake() {
  for (auto& handle : _entitySpawners) {
    EntitySpawner* spawner = handle.Get();
    // A missing spawner still gets an empty token, which keeps token i paired with spawner i for
    // OnDisable.
    _spawnerTokens.push_back(spawner ? spawner->EntitySpawned.Subscribe([this](InteractableObject* e) { OnEntitySpawned(e); })
                                     : engine::SubscriptionToken{});
  }
}

void AllAliveCharactersDeadCompleteCondition::OnEntitySpawned(InteractableObject* entity) {
  IHealth* health = entity ? entity->GetInteractive<IHealth>() : nullptr;
  // An entity without health cannot die, so tracking it would keep the list from ever emptying.
  if (!health) return;
  _healths.push_back({engine::Handle<InteractableObject>(entity), health,
                      health->HealthEnded.Subscribe([this](IHealth* h) { OnHealthEnded(h); })});
}

void AllAliveCharactersDeadCompleteCondition::OnHealthEnded(IHealth* health) {
  auto found = std::find_if(_healths.begin(), _healths.end(), [health](const Tracked& t) { return t.health == health; });
  if (found == _healths.end()) return;
  health->HealthEnded.Unsubscribe(found->token);
  _healths.erase(found);
  // With three characters tracked, the first two deaths leave 2 and 1 entries and raise nothing;
  // the third leaves 0 and wins.
  if (_healths.empty()) MissionComplete.Raise();
}

void AllAliveCharactersDeadCompleteCondition::OnDisable() {
  for (size_t i = 0; i < _spawnerTokens.size() && i < _entitySpawners.size(); ++i)
    if (EntitySpawner* spawner = _entitySpawners[i].Get()) spawner->EntitySpawned.Unsubscribe(_spawnerTokens[i]);
  _spawnerTokens.clear();
  for (Tracked& tracked : _healths)
    if (tracked.entity.Get()) tracked.health->HealthEnded.Unsubscribe(tracked.token);
}

void AllAliveCharactersDeadCompleteCondition::TriggerMissionComplete() {
  engine::log::Info("MISSION COMPLETE BY ALL ENEMIES DEAD");
  MissionComplete.Raise();
}

ENGINE_REGISTER_TYPE(AllAliveCharactersDeadCompleteCondition, "bonebox.AllAliveCharactersDeadCompleteCondition",
                     ::engine::Component, IMissionCompleteCondition)

}  // namespace bonebox
