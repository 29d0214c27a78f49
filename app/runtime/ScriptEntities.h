#pragma once
// The scene's things that script steps name: an entity by its object's name, one of its roles,
// and the older player object that controls something now.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/player/legacy/OldPlayer.h"

namespace bonebox::app {

// The entity on the active object of that name, or none (an empty name finds none).
inline InteractableObject* EntityNamed(engine::Engine& engine, const std::string& name) {
  engine::GameObject* object = name.empty() ? nullptr : engine.Find(name);
  return object ? object->GetComponent<InteractableObject>() : nullptr;
}

// The entity's role T, or none.
template <class T>
T* InteractiveNamed(engine::Engine& engine, const std::string& name) {
  InteractableObject* entity = EntityNamed(engine, name);
  return entity ? entity->GetInteractive<T>() : nullptr;
}

inline legacy::OldPlayer* BoundOldPlayer(engine::Engine& engine) {
  for (legacy::OldPlayer* player : engine.FindObjectsOfType<legacy::OldPlayer>())
    if (player->BindedInteractable()) return player;
  return nullptr;
}

}  // namespace bonebox::app
