/*
 * Records the player's binding and raises the change event only after the new state is stored, so
 * listeners already read the new entity.
 */
#include "game/sandbox2d/Sandbox2DPlayer.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void Sandbox2DPlayer::BindInteractable(IInteractable* entity) {
  if (!entity) {
    _binded = nullptr;
    BindedInteractableChanged.Raise(nullptr);
    return;
  }
  // Binding A and then B leaves A here, while A, none, B leaves nothing, since none has emptied
  // _binded.
  _last = _binded;
  _binded = entity;
  engine::Transform* root = entity->Root();
  engine::log::Info(std::string("[PLAYER 2D] Bound to ") + (root ? "\"" + root->gameObject().name() + "\"" : "an entity"));
  BindedInteractableChanged.Raise(entity);
}

ENGINE_REGISTER_COMPONENT(Sandbox2DPlayer, "bonebox.Sandbox2DPlayer")

}  // namespace bonebox
