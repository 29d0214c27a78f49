/*
 * Registers session-script steps that act as the player and check the outcome: mouse input,
 * spawning a character, and tests of what is held, what is controlled and how far away an object
 * is. The checks on the player start from the entity that the active scene's player controls, and
 * the small helpers turn that entity into a name or a position. Spawning finishes asynchronously,
 * so its step can pass before the character exists.
 */
#include "app/runtime/PlayerScriptActions.h"

#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

constexpr double kFarthest = 100000;
constexpr double kLargestMouseMove = 10000;

// Looks the player up again on each call, so the answer follows a change of the active scene. Null
// means that the scene has no container, that it has no player, or that the player controls
// nothing.
IInteractable* Bound(engine::Engine& engine, engine::SceneLoader& scenes) {
  engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
  IPlayer* player = scene ? scene->TryResolve<IPlayer>() : nullptr;
  return player ? player->BindedInteractable() : nullptr;
}

// A null entity and one without a root both give an empty name.
std::string NameOf(IInteractable* entity) {
  engine::Transform* root = entity ? entity->Root() : nullptr;
  return root ? root->gameObject().name() : "";
}

// A character that has a driver is measured at the driver; other entities, and characters without
// one, are measured at their root.
std::optional<engine::Vector3> PositionOf(IInteractable* entity) {
  if (!entity) return std::nullopt;
  if (auto* character = entity->GetInteractive<RagdollCharacterController>(); character && character->Driver())
    return character->Driver()->position();
  if (engine::Transform* root = entity->Root()) return root->position();
  return std::nullopt;
}

}  // namespace

void RegisterPlayerScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  SessionScript::RegisterAction("mouseMove", [&engine](const Json& step, ScriptHost&) -> Status {
    if (!step.contains("delta") || !step["delta"].is_array() || step["delta"].size() != 2)
      return Error{"\"delta\" must be two numbers"};
    auto x = Number(step["delta"][0], "delta", -kLargestMouseMove, kLargestMouseMove);
    if (!x) return Error{x.error()};
    auto y = Number(step["delta"][1], "delta", -kLargestMouseMove, kLargestMouseMove);
    if (!y) return Error{y.error()};
    // A player looking with the mouse has captured the cursor first (by a press on the scene).
    engine::InputSystem& input = engine::InputSystem::Of(engine);
    input.SetCursorLockState(engine::CursorLockMode::Locked);
    input.QueueMouseDelta(engine::Vector2(static_cast<float>(*x), static_cast<float>(*y)));
    engine::log::Infof("[SCRIPT] Mouse moved by ({:.0f}, {:.0f})", *x, *y);
    return {};
  });
  SessionScript::RegisterAction("spawnCharacter", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    auto* factory = scene ? scene->TryResolve<EntitiesFactory>() : nullptr;
    if (!factory) return Error{"the current scene has no entities factory"};
    const std::string id = step.value("id", std::string());
    if (id.empty()) return Error{"\"id\" names no character record"};
    auto at = ScriptVector(step, "position", kFarthest);
    if (!at) return Error{at.error()};
    const std::string name = step.value("name", std::string());
    // Success here means only that creation was started. A later failure goes to the log and does
    // not fail the step, so a script that needs the character has to check for it afterwards. The
    // continuation captures the id and name by value because it may run after this lambda has
    // returned.
    factory->CreateCharacter(id, *at, engine::Quaternion(1, 0, 0, 0), true)
        .Then([id, name](const engine::Task<InteractableObject*>& created) {
          if (created.IsFaulted()) {
            engine::log::Error("[SCRIPT] Spawning the character \"" + id + "\" failed: " + created.ErrorMessage());
            return;
          }
          engine::GameObject& object = created.Result()->gameObject();
          if (!name.empty()) object.SetName(name);
          engine::log::Info("[SCRIPT] Spawned the character \"" + object.name() + "\"");
        });
    return {};
  });
  SessionScript::RegisterAction("expectPlayerHolds", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    IInteractable* bound = Bound(engine, scenes);
    auto* grabber = bound ? bound->GetInteractive<IGrabber>() : nullptr;
    if (!grabber) return Error{"the player controls nothing that can hold"};
    IGrabbable* held = grabber->CurentGrabbable();
    // The held thing is known only as a grabbable, so this casts across to the interface that
    // leads to its entity. An empty hand stays null through the cast, and a held thing without an
    // entity is reported as "something".
    auto* interactive = dynamic_cast<IInteractive<IInteractable>*>(held);
    IInteractable* entity = interactive ? interactive->Interactable() : nullptr;
    const std::string holding = entity ? NameOf(entity) : (held ? "something" : "nothing");
    engine::log::Info("[SCRIPT] The player holds " + holding);
    // This flag wins over "name", which is not read when the flag is true.
    if (step.value("nothing", false)) {
      if (held) return Error{"the player holds \"" + holding + "\", expected nothing"};
      return {};
    }
    const std::string name = step.value("name", std::string());
    // The test for an empty hand is needed beside the comparison: an empty hand is described as
    // "nothing", which would otherwise match an expected name of "nothing".
    if (!held || holding != name) return Error{"the player holds " + holding + ", expected \"" + name + "\""};
    return {};
  });
  SessionScript::RegisterAction("expectPlayerControls", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    const std::string bound = NameOf(Bound(engine, scenes));
    engine::log::Info("[SCRIPT] The player controls \"" + bound + "\"");
    // When nothing is controlled the name is empty, so a step without "name" passes in that case.
    if (bound != name) return Error{"the player controls \"" + bound + "\", expected \"" + name + "\""};
    return {};
  });
  SessionScript::RegisterAction("expectObjectFromPlayer", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    engine::GameObject* object = engine.Find(name);
    if (!object) return Error{"no active object named \"" + name + "\""};
    auto atLeast = Number(step.value("atLeast", Json(1.0)), "atLeast", 0, 1000);
    if (!atLeast) return Error{atLeast.error()};
    const std::optional<engine::Vector3> player = PositionOf(Bound(engine, scenes));
    if (!player) return Error{"the player controls nothing"};
    engine::Vector3 away = object->transform().position() - *player;
    // Dropping the height leaves the distance over the ground: an object 3 m along x, 4 m along z
    // and 10 m up counts as 5 m away.
    away.y = 0;
    const float distance = glm::length(away);
    engine::log::Infof("[SCRIPT] \"{}\" is {:.2f} m from the player", name, distance);
    // A distance equal to the limit passes.
    if (distance < *atLeast)
      return Error{"\"" + name + "\" is " + std::to_string(distance) + " m from the player, expected at least " +
                   std::to_string(*atLeast)};
    return {};
  });
}

}  // namespace bonebox::app
