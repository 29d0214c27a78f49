/*
 * Registers two steps that check spawned things against the player's character. One examines the
 * spawner tool's preview: that it stands in front of the camera and, if the step asks, whether it
 * is blocked and whether it is clear of the character. The other tests the solid colliders of
 * every vehicle still present in the location registry. Both look up the current scene's services
 * when they run and share one overlap test, which compares bounding boxes and not exact shapes, so
 * boxes can meet where the shapes themselves do not.
 */
#include "app/runtime/SpawnPlacementScriptActions.h"

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Bounds.h"
#include "engine/math/TextFormat.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/saves/registry/RuntimeLocationData.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/tools/SpawnerTool.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// The character the player controls, or left for the sandbox camera.
IInteractable* PlayersCharacter(Sandbox& sandbox) {
  // In sandbox mode the character comes from the last interactable, otherwise from the one bound
  // now. The result can be null in either mode, and the callers check for it.
  ISandboxPlayer* player = sandbox.Player();
  if (!player) return nullptr;
  return sandbox.InSandboxMode() ? player->LastInteractable() : player->BindedInteractable();
}

// The name of a collider of `character` whose box meets `box`, empty when none does.
std::string TouchedPart(IInteractable& character, const engine::Bounds& box) {
  engine::Transform* root = character.Root();
  // A character without a root gives the same empty answer as one that touches nothing.
  if (!root) return {};
  for (engine::Collider* collider : root->gameObject().GetComponentsInChildren<engine::Collider>())
    if (collider->enabled() && !collider->isTrigger() && collider->bounds().Intersects(box)) return collider->gameObject().name();
  return {};
}

}  // namespace

void RegisterSpawnPlacementScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  // Resolved anew for each step, because the active scene may have changed since registration. The
  // registered actions keep copies of this lambda, which refers to the engine and the scene
  // loader, so both must outlive the last step run.
  auto sandboxOf = [&engine, &scenes]() -> Sandbox* {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    return scene ? scene->TryResolve<Sandbox>() : nullptr;
  };
  SessionScript::RegisterAction("expectSpawnPreview", [sandboxOf](const Json& step, ScriptHost&) -> Status {
    Sandbox* sandbox = sandboxOf();
    SpawnerTool* spawner = sandbox ? sandbox->GetSandboxToolByType<SpawnerTool>() : nullptr;
    engine::GameObject* view = spawner ? spawner->EntityView() : nullptr;
    engine::Transform* eye = sandbox && sandbox->Player() ? sandbox->Player()->CameraRoot() : nullptr;
    if (!view || !eye) return Error{"the spawner shows no preview"};
    const engine::Bounds& bounds = spawner->EntityBounds();
    // The entity's bounds are an offset from the preview's position: a view at (2, 0, 5) with a
    // bounds centre of (0, 0.5, 0) puts the box's centre at (2, 0.5, 5).
    const engine::Bounds box{view->transform().position() + bounds.center, bounds.extents};
    IInteractable* character = PlayersCharacter(*sandbox);
    engine::Transform* characterRoot = character ? character->Root() : nullptr;
    // Logged ahead of the checks, so a failing step also leaves the positions in the log.
    engine::log::Info("[SCRIPT] Spawn preview at " + engine::math::FormatVector(box.center) + " (half size " + engine::math::FormatVector(box.extents) + "), " +
                      (spawner->PlacementBlocked() ? "blocked" : "clear") + "; view from " + engine::math::FormatVector(eye->position()) +
                      (characterRoot ? ", the player's character at " + engine::math::FormatVector(characterRoot->position()) : ""));
    // The sign of the dot product tells front from back: for an eye at the origin looking along
    // +z, a box centred at (3, 0, -1) gives -1 and fails. A centre exactly level with the eye
    // gives 0 and fails too.
    if (glm::dot(box.center - eye->position(), eye->forward()) <= 0.0f) return Error{"the preview stands behind the view"};
    // Compared only when the step has the member, so leaving it out accepts either state, whereas
    // false demands a preview that is not blocked.
    if (step.contains("blocked") && step["blocked"].get<bool>() != spawner->PlacementBlocked())
      return Error{std::string("the preview is ") + (spawner->PlacementBlocked() ? "" : "not ") + "blocked"};
    if (step.value("clearOfPlayer", false)) {
      if (!character) return Error{"the player has no character"};
      const std::string part = TouchedPart(*character, box);
      if (!part.empty()) return Error{"the preview stands inside the player's \"" + part + "\""};
    }
    return {};
  });
  SessionScript::RegisterAction("expectVehiclesClearOfPlayer", [&engine, &scenes, sandboxOf](const Json&, ScriptHost&) -> Status {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    auto* registry = scene ? scene->TryResolve<RuntimeLocationData>() : nullptr;
    Sandbox* sandbox = sandboxOf();
    IInteractable* character = sandbox ? PlayersCharacter(*sandbox) : nullptr;
    if (!registry || !character) return Error{"the current scene has no location registry or no player character"};
    int checked = 0;
    for (const auto& entry : registry->Vehicles()) {
      InteractableObject* vehicle = entry.entity.Get();
      // An entry whose vehicle is gone is passed over and not counted.
      if (!vehicle) continue;
      ++checked;
      for (engine::Collider* collider : vehicle->gameObject().GetComponentsInChildren<engine::Collider>()) {
        if (!collider->enabled() || collider->isTrigger()) continue;
        const std::string part = TouchedPart(*character, collider->bounds());
        if (!part.empty())
          return Error{"\"" + vehicle->gameObject().name() + "\" touches the player's \"" + part + "\""};
      }
    }
    // Without this, a location with no vehicles would pass having tested nothing.
    if (checked == 0) return Error{"no vehicle is in the location"};
    engine::log::Info("[SCRIPT] " + std::to_string(checked) + " vehicle(s) clear of the player");
    return {};
  });
}

}  // namespace bonebox::app
