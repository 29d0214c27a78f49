#pragma once
// The floor under a location: a wide trigger volume some way below the ground. Whatever a blast
// throws over the rim, or is driven off it, ends here instead of falling for ever with the camera
// after it.
// - The character the player controls is made anew at the object tagged "SpawnPoint", as a
//   restart does: one that fell this far lies as a ragdoll, a fresh one stands. A location
//   without a spawn point leaves it where it is (the player keeps a character).
// - Any other entity goes through its own Destroy, so it is announced as gone and nothing keeps
//   pointing at it. A car going puts its driver out beside it, below the world: the driver meets
//   this volume in turn, so a player who drove off comes back on foot at the spawn point.
// - A loose body of no entity (a severed piece, debris) goes with its object; static colliders
//   never move in and are left alone.
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/di/Dependencies.h"
#include "engine/physics/CollisionHandlers.h"

namespace bonebox {

class EntitiesFactory;
class IInteractable;
class IPersistanceDataService;
class IPlayer;

class BelowWorldCatcher : public engine::Component, public engine::ITriggerHandler {
 public:
  void Construct(engine::Optional<IPlayer> player, engine::Optional<EntitiesFactory> entitiesFactory,
                 IPersistanceDataService* persistanceDataService);
  void OnTriggerEnter(engine::Collider& other) override;

  // Completes once the player's character that fell last is made anew (at once when none fell).
  engine::Task<void> RespawnFinished() const { return _respawn; }

 private:
  bool IsPlayersCharacter(const IInteractable& entity) const;
  void RespawnPlayer(IInteractable& character);

  IPlayer* _player = nullptr;
  EntitiesFactory* _entitiesFactory = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  engine::Task<void> _respawn = engine::Task<void>::Completed();
};

}  // namespace bonebox
