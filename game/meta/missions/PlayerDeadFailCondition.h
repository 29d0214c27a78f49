/*
 * Holds one subscription to the player, made on enabling and dropped on disabling or at the first
 * death.
 */
#pragma once
// Lost when whatever the player controls dies.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/meta/missions/MissionConditions.h"

namespace bonebox {

class IPlayer;

class PlayerDeadFailCondition : public engine::Component, public IMissionFailCondition {
 public:
  // Has to run before OnEnable, which subscribes to nothing without a player.
  void Construct(IPlayer* player) { _player = player; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPlayerDead();

  IPlayer* _player = nullptr;
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
