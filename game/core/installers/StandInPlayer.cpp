/*
 * Records and logs the bound entity, and checks Escape on each update to ask for the main menu.
 */
#include "game/core/installers/StandInPlayer.h"

#include "engine/input/Input.h"
#include "game/core/services/LocationsService.h"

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

void StandInPlayer::Update() {
  // The service is optional and may be null; a key press during a load is dropped, not queued.
  if (_locations && !_locations->IsLoading() && engine::Input::GetKeyDown("escape")) _locations->LoadMainMenu();
}

}  // namespace bonebox
