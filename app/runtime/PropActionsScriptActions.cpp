/*
 * Registers session-script checks on the object that the sandbox's move tool is holding. Each
 * check first asks one shared lookup for that object, which goes from the active scene's container
 * to the sandbox, then to its move tool and the held object. The check then reads one aspect of
 * the object, such as an action's state or its open doors, and compares it with the step. These
 * steps only read state; they do not press or change anything.
 */
#include "app/runtime/PropActionsScriptActions.h"

#include <string>

#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/tools/MoveTool.h"
#include "game/vehicles/doors/PhysicalDoor.h"
#include "game/vehicles/parts/Siren.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// Allowed is returned after the switch, so a value outside the named cases also reads as
// "Allowed".
const char* StateName(ActionState state) {
  switch (state) {
    case ActionState::Blocked: return "Blocked";
    case ActionState::Hidden: return "Hidden";
    case ActionState::Allowed: break;
  }
  return "Allowed";
}

}  // namespace

void RegisterPropActionsScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  // Fills in the reason only when it returns null. Each action below keeps its own copy of this
  // lambda, and the copies hold references to the engine and the scene loader, so both must
  // outlive the registered actions.
  auto heldOf = [&engine, &scenes](std::string& why) -> InteractableObject* {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    Sandbox* sandbox = scene ? scene->TryResolve<Sandbox>() : nullptr;
    MoveTool* mover = sandbox ? sandbox->GetSandboxToolByType<MoveTool>() : nullptr;
    InteractableObject* held = mover ? mover->HoldingInteractableObject() : nullptr;
    if (!mover) why = "this location's sandbox has no move tool";
    else if (!held) why = "the move tool holds nothing";
    return held;
  };

  SessionScript::RegisterAction("expectHeldAction", [heldOf](const Json& step, ScriptHost&) -> Status {
    std::string why;
    InteractableObject* held = heldOf(why);
    if (!held) return Error{why};
    const std::string name = step.value("action", std::string());
    const std::string expected = step.value("state", std::string("Allowed"));
    // Entries without a live action are skipped, and the first one with the wanted name decides
    // the result. If "FLUSH" is expected to be "Blocked" but is "Allowed", the step fails at once
    // and later entries are not tried.
    for (const auto& handle : held->InteractiveActions()) {
      IInteractiveAction* action = handle.Get();
      if (!action || action->ActionName() != name) continue;
      const std::string state = StateName(action->CurrentState());
      if (state != expected) return Error{"\"" + name + "\" of \"" + held->gameObject().name() + "\" is " + state + ", not " + expected};
      engine::log::Info("[SCRIPT] \"" + name + "\" of \"" + held->gameObject().name() + "\" is " + state);
      return {};
    }
    return Error{"\"" + held->gameObject().name() + "\" offers no \"" + name + "\" action"};
  });

  SessionScript::RegisterAction("expectHeldHealthEnded", [heldOf](const Json& step, ScriptHost&) -> Status {
    std::string why;
    InteractableObject* held = heldOf(why);
    if (!held) return Error{why};
    IHealth* health = held->GetInteractive<IHealth>();
    if (!health) return Error{"\"" + held->gameObject().name() + "\" has no health"};
    const bool expected = step.value("ended", true);
    // The message tells the actual state, which here is the opposite of the expected one:
    // expecting an ended health gives "has not ended".
    if (health->IsHealthEnded() != expected)
      return Error{"the health of \"" + held->gameObject().name() + "\" has " + (expected ? "not " : "") + "ended"};
    engine::log::Info("[SCRIPT] The health of \"" + held->gameObject().name() + "\" has " + (expected ? "" : "not ") + "ended");
    return {};
  });

  SessionScript::RegisterAction("expectHeldDoorsOpen", [heldOf](const Json& step, ScriptHost&) -> Status {
    std::string why;
    InteractableObject* held = heldOf(why);
    if (!held) return Error{why};
    int open = 0;
    // Counts open doors anywhere below the held object. The count must match exactly, so two open
    // doors fail a step that expects one.
    for (PhysicalDoor* door : held->gameObject().GetComponentsInChildren<PhysicalDoor>()) open += door->IsOpen() ? 1 : 0;
    const int expected = step.value("open", 1);
    if (open != expected) return Error{"\"" + held->gameObject().name() + "\" has " + std::to_string(open) + " door(s) open, not " + std::to_string(expected)};
    engine::log::Info("[SCRIPT] \"" + held->gameObject().name() + "\" has " + std::to_string(open) + " door(s) open");
    return {};
  });

  SessionScript::RegisterAction("expectHeldSiren", [heldOf](const Json& step, ScriptHost&) -> Status {
    std::string why;
    InteractableObject* held = heldOf(why);
    if (!held) return Error{why};
    Siren* siren = held->gameObject().GetComponentInChildren<Siren>();
    if (!siren) return Error{"\"" + held->gameObject().name() + "\" has no siren"};
    const bool expected = step.value("on", true);
    // On a mismatch the siren is in the opposite state to the expected one, which is why an
    // expected "on" reports "off".
    if (siren->ISSirenActive() != expected) return Error{std::string("the siren is ") + (expected ? "off" : "on")};
    engine::log::Info(std::string("[SCRIPT] The siren of \"") + held->gameObject().name() + "\" is " + (expected ? "on" : "off"));
    return {};
  });
}

}  // namespace bonebox::app
