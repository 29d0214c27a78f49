/*
 * Checks the sandbox's move tool and the characters frozen in the scene, for a session script. One
 * step asks the tool what it holds; the other goes through the ragdoll characters and looks for a
 * frozen one near a given point. Both only read the game's state and log what they found.
 */
#include "app/runtime/MoveToolScriptActions.h"

#include <glm/geometric.hpp>
#include <string>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/math/TextFormat.h"
#include "engine/platform/Log.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/tools/MoveTool.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// Bounds the coordinates and distances a step may give; its negative is the default for "above",
// which then sets no practical lower limit.
constexpr double kFarthest = 100000;

std::string Described(const engine::Vector3& p) {
  return "(" + engine::math::FormatFixed(p.x, 1) + ", " + engine::math::FormatFixed(p.y, 1) + ", " + engine::math::FormatFixed(p.z, 1) + ")";
}

}  // namespace

void RegisterMoveToolScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  // Looks the tool up at each use, because the active scene can change after registration. A
  // missing container, sandbox or tool gives null. The references it captures mean that the engine
  // and the scene loader must outlive the registered step.
  auto moverOf = [&engine, &scenes]() -> MoveTool* {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    Sandbox* sandbox = scene ? scene->TryResolve<Sandbox>() : nullptr;
    return sandbox ? sandbox->GetSandboxToolByType<MoveTool>() : nullptr;
  };

  SessionScript::RegisterAction("expectMoverHolds", [moverOf](const Json& step, ScriptHost&) -> Status {
    MoveTool* mover = moverOf();
    if (!mover) return Error{"this location's sandbox has no move tool"};
    InteractableObject* held = mover->HoldingInteractableObject();
    if (!held) return Error{"the move tool holds nothing"};
    const bool character = held->HasInteractive<RagdollCharacterController>();
    // Without "character" the default is the actual answer, so the comparison holds and any held
    // object passes.
    if (step.value("character", character) != character)
      return Error{"the move tool holds \"" + held->gameObject().name() + "\", which is " + (character ? "" : "not ") + "a character"};
    engine::log::Info("[SCRIPT] The move tool holds \"" + held->gameObject().name() + "\"");
    return {};
  });

  SessionScript::RegisterAction("expectFrozenCharacter", [&engine](const Json& step, ScriptHost&) -> Status {
    auto near = ScriptVector(step, "near", kFarthest);
    if (!near) return Error{near.error()};
    auto within = Number(step.value("within", Json(1.0)), "within", 0, kFarthest);
    if (!within) return Error{within.error()};
    auto above = Number(step.value("above", Json(-kFarthest)), "above", -kFarthest, kFarthest);
    if (!above) return Error{above.error()};
    std::string seen;
    for (RagdollCharacterController* character : engine.FindObjectsOfType<RagdollCharacterController>()) {
      auto* entity = character->GetComponentInParent<InteractableObject>();
      engine::Rigidbody* body = entity ? entity->Rigidbody() : nullptr;
      if (!body || !entity->IsFreezed()) continue;
      const engine::Vector3 at = body->position();
      // Noted before the distance test, so the error can list the frozen characters that were too
      // far off or too low.
      seen += (seen.empty() ? "" : ", ") + Described(at);
      // The distance is in three dimensions. With near (0, 5, 0) and within 1.5, a body at (1, 4,
      // 0) is 1.41 away and passes, but an "above" of 4.5 rules it out.
      if (glm::distance(at, *near) > *within || at.y < *above) continue;
      // The first frozen character in range decides: if physics still moves it, the step fails
      // without trying the next.
      if (!body->isKinematic()) return Error{"the frozen character at " + Described(at) + " is not held still"};
      engine::log::Info("[SCRIPT] A frozen character hangs at " + Described(at));
      return {};
    }
    return Error{"no frozen character within " + engine::math::FormatFixed(static_cast<float>(*within), 1) + " of " +
                 Described(*near) + (seen.empty() ? " (none is frozen)" : " (frozen at " + seen + ")")};
  });
}

}  // namespace bonebox::app
