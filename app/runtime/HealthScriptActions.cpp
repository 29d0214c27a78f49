/*
 * Registers a script wait that holds once the named object's health is below its maximum.
 */
#include "app/runtime/HealthScriptActions.h"

#include <string>

#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/characters/HealthContainer.h"

namespace bonebox::app {

using engine::Json;

void RegisterHealthScriptActions(engine::Engine& engine) {
  SessionScript::RegisterWait("waitForHurt", [&engine](const Json& step) {
    const std::string name = step.value("name", std::string());
    engine::GameObject* object = name.empty() ? nullptr : engine.Find(name);
    HealthContainer* health = object ? object->GetComponentInChildren<HealthContainer>() : nullptr;
    // An object or health container that is not found keeps the wait going, so the entity may
    // appear later. The comparison is strict: 100 of 100 is not hurt, 99 is.
    if (!health || health->CurentHealth() >= health->MaxHealth()) return false;
    engine::log::Info("[SCRIPT] \"" + name + "\" is hurt: health " + std::to_string(health->CurentHealth()) + " of " +
                      std::to_string(health->MaxHealth()));
    return true;
  });
}

}  // namespace bonebox::app
