#pragma once
// The scene's things that script steps name: an entity by its object's name, one of its roles,
// the current scene's player object and the older player object that controls something now.
#include <optional>
#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/player/Player.h"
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

// Where an entity is: a character's locomotion capsule (its ragdoll may lie elsewhere), else its
// root; none for no entity.
inline std::optional<engine::Vector3> PositionOf(IInteractable* entity) {
  if (!entity) return std::nullopt;
  if (auto* character = entity->GetInteractive<RagdollCharacterController>(); character && character->Driver())
    return character->Driver()->position();
  if (engine::Transform* root = entity->Root()) return root->position();
  return std::nullopt;
}

// The character of that name, or none.
inline RagdollCharacterController* CharacterNamed(engine::Engine& engine, const std::string& name) {
  return InteractiveNamed<RagdollCharacterController>(engine, name);
}

// The active scene's player object, or none.
inline Player* PlayerOf(engine::Engine& engine, engine::SceneLoader& scenes) {
  engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
  return dynamic_cast<Player*>(scene ? scene->TryResolve<IPlayer>() : nullptr);
}

inline legacy::OldPlayer* BoundOldPlayer(engine::Engine& engine) {
  for (legacy::OldPlayer* player : engine.FindObjectsOfType<legacy::OldPlayer>())
    if (player->BindedInteractable()) return player;
  return nullptr;
}

}  // namespace bonebox::app
