#include "game/core/installers/StandInPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void StandInPlayer::BindInteractable(IInteractable* entity) {
  _binded = entity;
  engine::Transform* root = entity ? entity->Root() : nullptr;
  engine::log::Info(std::string("[PLAYER] Bound to ") + (root ? "\"" + root->gameObject().name() + "\"" : "nothing"));
}

ENGINE_REGISTER_COMPONENT(StandInPlayer, "bonebox.StandInPlayer")

}  // namespace bonebox
