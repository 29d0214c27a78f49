/*
 * Passes entity binding on to the injected player, and does nothing when there is none.
 */
#include "game/sandbox/mode/SandboxPlayerStandIn.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/IPlayer.h"

namespace bonebox {

IInteractable* SandboxPlayerStandIn::BindedInteractable() const { return _player ? _player->BindedInteractable() : nullptr; }

void SandboxPlayerStandIn::BindInteractable(IInteractable* entity) {
  if (!_player) return;
  // Read before the bind below, which would otherwise replace the entity to remember.
  _last = _player->BindedInteractable();
  _player->BindInteractable(entity);
}

ENGINE_REGISTER_COMPONENT(SandboxPlayerStandIn, "bonebox.SandboxPlayerStandIn")

}  // namespace bonebox
