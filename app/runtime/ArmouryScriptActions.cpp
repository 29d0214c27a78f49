/*
 * Script steps that move a named entity, either to a spot in front of the player's character or to
 * a given position. Both look the entity up by name and hand the target to Place, which also stops
 * its motion. The first step works the spot out from the main camera and the character's driver
 * body, so it needs a controlled character and a camera; the second needs only the coordinates.
 */
#include "app/runtime/ArmouryScriptActions.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

constexpr double kFarthest = 100000;

// Puts the entity's body (or its root) at `at`, at rest.
void Place(InteractableObject& entity, const engine::Vector3& at) {
  // Old velocities are cleared so the entity does not fly on from its new place. The transform is
  // set as well as the body, so both agree straight away.
  if (engine::Rigidbody* body = entity.GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vector3(0));
    body->SetAngularVelocity(engine::Vector3(0));
    body->SetPosition(at);
  }
  entity.transform().SetPosition(at);
}

// Null when the name is missing or empty, when no active object has it, or when the object found
// has no InteractableObject of its own.
InteractableObject* Named(engine::Engine& engine, const Json& step) {
  const std::string name = step.value("name", std::string());
  engine::GameObject* object = name.empty() ? nullptr : engine.Find(name);
  return object ? object->GetComponent<InteractableObject>() : nullptr;
}

// Ahead of the character's body and a little up: where its grab looks first.
constexpr float kAhead = 0.55f;
constexpr float kUp = 0.25f;

}  // namespace

void RegisterArmouryScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  SessionScript::RegisterAction("bringToPlayer", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    InteractableObject* entity = Named(engine, step);
    if (!entity) return Error{"no active entity named \"" + name + "\""};
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    IPlayer* player = scene ? scene->TryResolve<IPlayer>() : nullptr;
    IInteractable* bound = player ? player->BindedInteractable() : nullptr;
    auto* character = bound ? bound->GetInteractive<RagdollCharacterController>() : nullptr;
    engine::Rigidbody* body = character ? character->Driver() : nullptr;
    if (!body) return Error{"the player controls no character"};
    // On the camera's line of sight just ahead of the character: where the player's detector
    // looks for what to grab.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return Error{"the scene has no main camera"};
    const engine::Transform& view = camera->transform();
    engine::Vector3 ahead = view.forward();
    ahead.y = 0;
    // The first test keeps normalize from dividing by zero, and the second keeps the division
    // below away from zero.
    if (glm::length(ahead) < 1e-3f || glm::dot(view.forward(), glm::normalize(ahead)) < 1e-3f)
      return Error{"the camera looks straight down or up"};
    ahead = glm::normalize(ahead);
    // Finds how far to go along the view ray to be kAhead in front of the body, measured level.
    // With the camera 3 behind the body, the dot product is -3 and the gap 3.55; a view tilted so
    // that forward·ahead is 0.8 needs 3.55 / 0.8, about 4.44.
    const float along = (kAhead - glm::dot(view.position() - body->position(), ahead)) / glm::dot(view.forward(), ahead);
    engine::Vector3 at = view.position() + view.forward() * along;
    // A sight line that passes low is overruled: with the body at height 1 and the ray at 0.9, the
    // entity goes to 1.25.
    at.y = std::max(at.y, body->position().y + kUp);
    Place(*entity, at);
    engine::log::Info("[SCRIPT] Brought \"" + name + "\" to the player");
    return {};
  });
  SessionScript::RegisterAction("putAt", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    InteractableObject* entity = Named(engine, step);
    if (!entity) return Error{"no active entity named \"" + name + "\""};
    // Read before anything is moved, so a bad position leaves the entity where it was.
    auto at = ScriptVector(step, "position", kFarthest);
    if (!at) return Error{at.error()};
    Place(*entity, *at);
    engine::log::Info("[SCRIPT] Put \"" + name + "\" back");
    return {};
  });
}

}  // namespace bonebox::app
