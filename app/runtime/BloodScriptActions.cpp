/*
 * A script step that asks the gore code how many blood effects are alive and fails when there are
 * any, logging the count first so that it shows in both cases.
 */
#include "app/runtime/BloodScriptActions.h"

#include <string>

#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/combat/gore/BloodEffects.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

void RegisterBloodScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("expectNoBlood", [&engine](const Json&, ScriptHost&) -> Status {
    const int alive = AliveBloodEffects(engine);
    engine::log::Info("[SCRIPT] Blood effects alive: " + std::to_string(alive));
    if (alive > 0) return Error{std::to_string(alive) + " blood effects are alive, expected none"};
    return {};
  });
}

}  // namespace bonebox::app
