/*
 * Measures how far a named entity is from the one the player controls, and fails the script step
 * when that is too far. The player comes from the active scene's container, looked up when the
 * step runs. Both positions come from StandOf, so the two ends are measured alike.
 */
#include "app/runtime/NpcScriptActions.h"

#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// Where an entity stands: its target root (a ragdoll's body, not the template's origin).
std::optional<engine::Vector3> StandOf(IInteractable* entity) {
  if (!entity) return std::nullopt;
  // Falls through to the entity's own root when it is no target or its target has no root.
  if (ITarget* target = entity->GetInteractive<ITarget>(); target && target->TargetRoot()) return target->TargetRoot()->position();
  if (engine::Transform* root = entity->Root()) return root->position();
  return std::nullopt;
}

}  // namespace

void RegisterNpcScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  SessionScript::RegisterAction("expectNearPlayer", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    engine::GameObject* object = engine.Find(name);
    auto* entity = object ? object->GetComponent<InteractableObject>() : nullptr;
    if (!entity) return Error{"no active entity named \"" + name + "\""};
    auto atMost = Number(step.value("atMost", Json(2.0)), "atMost", 0, 1000);
    if (!atMost) return Error{atMost.error()};
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    IPlayer* player = scene ? scene->TryResolve<IPlayer>() : nullptr;
    // No container, no player and a player without an entity all end as an empty position, and so
    // in the one error below.
    const std::optional<engine::Vector3> from = StandOf(player ? player->BindedInteractable() : nullptr);
    if (!from) return Error{"the player controls nothing"};
    engine::Vector3 apart = *StandOf(entity) - *from;
    // Leaves height out: an entity offset by (3, 10, 4) counts as 5 m away, not 11.2.
    apart.y = 0;
    const float distance = glm::length(apart);
    // Logged before the check, so the distance is on record whether the step passes or fails.
    engine::log::Infof("[SCRIPT] \"{}\" is {:.2f} m from the player", name, distance);
    if (distance > *atMost)
      return Error{"\"" + name + "\" is " + std::to_string(distance) + " m from the player, expected at most " +
                   std::to_string(*atMost)};
    return {};
  });
}

}  // namespace bonebox::app
