/*
 * Registers two script actions on the exploder tool of the active scene's sandbox: one switches
 * the tool on or off, the other sets its explosive off and logs the result. The second depends on
 * the first, as it refuses to run while the tool is inactive.
 */
#include "app/runtime/ExplosionScriptActions.h"

#include <cstdio>

#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "game/combat/explosions/ExplosionContracts.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/tools/ExploderTool.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

void RegisterExplosionScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  // Looked up on each run instead of once at registration, because the active scene can change
  // between steps. It gives null when the scene has no container, no sandbox or no such tool.
  auto exploderOf = [&engine, &scenes]() -> ExploderTool* {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    Sandbox* sandbox = scene ? scene->TryResolve<Sandbox>() : nullptr;
    return sandbox ? sandbox->GetSandboxToolByType<ExploderTool>() : nullptr;
  };
  SessionScript::RegisterAction("sandboxExploder", [exploderOf](const Json& step, ScriptHost&) -> Status {
    ExploderTool* exploder = exploderOf();
    if (!exploder) return Error{"the current scene's sandbox has no exploder"};
    // Only a JSON boolean is accepted; a missing key, 1 or "true" ends the step with an error.
    if (!step.contains("active") || !step["active"].is_boolean()) return Error{"\"active\" must be true or false"};
    if (step["active"].get<bool>())
      exploder->Activate();
    else
      exploder->Deactivate();
    return {};
  });
  SessionScript::RegisterAction("sandboxExplode", [exploderOf](const Json&, ScriptHost&) -> Status {
    ExploderTool* exploder = exploderOf();
    if (!exploder) return Error{"the current scene's sandbox has no exploder"};
    if (!exploder->IsActive()) return Error{"the exploder is off: switch it on with sandboxExploder first"};
    InteractableObject* entity = exploder->Exploder();
    IExplodeable* explosive = entity ? entity->GetInteractive<IExplodeable>() : nullptr;
    if (!explosive) return Error{"the exploder has no explosive"};
    // Listens just for the Explode call below, so an explosion is logged here only if it is raised
    // before that call returns. The handler captures nothing and reads all it prints from the
    // event's data.
    auto token = explosive->Exploded.Subscribe([](const ExplosionData& data) {
      char centre[64];
      std::snprintf(centre, sizeof centre, "(%.1f, %.1f, %.1f)", data.ExplosionPosition.x, data.ExplosionPosition.y,
                    data.ExplosionPosition.z);
      engine::log::Info(std::string("[EXPLODER] Explosion at ") + centre + ": " +
                        std::to_string(data.ExplosionContacts.size()) + " colliders in reach, " +
                        (data.ExplodePositionType == ExplodePositionType::Land ? "land" : "air"));
    });
    exploder->Explode();
    // Without this each step would leave a handler behind, and the second explosion would be
    // logged twice.
    explosive->Exploded.Unsubscribe(token);
    return {};
  });
}

}  // namespace bonebox::app
