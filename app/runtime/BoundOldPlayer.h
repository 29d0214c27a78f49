#pragma once
// The older player object that controls something now, for the script steps that drive it.
#include "engine/core/Engine.h"
#include "game/player/legacy/OldPlayer.h"

namespace bonebox::app {

inline legacy::OldPlayer* BoundOldPlayer(engine::Engine& engine) {
  for (legacy::OldPlayer* player : engine.FindObjectsOfType<legacy::OldPlayer>())
    if (player->BindedInteractable()) return player;
  return nullptr;
}

}  // namespace bonebox::app
