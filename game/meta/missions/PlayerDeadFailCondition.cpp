/*
 * Passes the death of the controlled entity on as MissionFail, once for each time the component is
 * enabled.
 */
#include "game/meta/missions/PlayerDeadFailCondition.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/IPlayer.h"

namespace bonebox {

void PlayerDeadFailCondition::OnEnable() {
  if (_player) _token = _player->ControlledInteractableDead.Subscribe([this] { OnPlayerDead(); });
}

void PlayerDeadFailCondition::OnDisable() {
  if (_player && _token) _player->ControlledInteractableDead.Unsubscribe(_token);
  _token = {};
}

void PlayerDeadFailCondition::OnPlayerDead() {
  // Unsubscribes before raising, so another death cannot fail the mission again; the cleared token
  // makes the later real OnDisable harmless.
  OnDisable();
  engine::log::Info("MISSION FAILED BY PLAYER DEAD");
  MissionFail.Raise();
}

ENGINE_REGISTER_TYPE(PlayerDeadFailCondition, "bonebox.PlayerDeadFailCondition", ::engine::Component, IMissionFailCondition)

}  // namespace bonebox
