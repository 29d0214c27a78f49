/*
 * Ends a named entity's health and checks that enemy fire has stopped, for a session script. The
 * first step changes the game, the second only reads it, and they share no state.
 */
#include "app/runtime/OldKitScriptActions.h"

#include <string>

#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/characters/CharacterContracts.h"
#include "game/combat/enemy/EnemyBullet.h"
#include "game/combat/enemy/EnemyFirearm.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

void RegisterOldKitScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("endHealth", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    // An empty name is turned away here and not passed to the search.
    engine::GameObject* object = name.empty() ? nullptr : engine.Find(name);
    if (!object) return Error{"no active object named \"" + name + "\""};
    auto* entity = object->GetComponent<InteractableObject>();
    // An object that is no entity and an entity without health both give null, and the same error.
    IHealth* health = entity ? entity->GetInteractive<IHealth>() : nullptr;
    if (!health) return Error{"\"" + name + "\" has no health to end"};
    health->EndHealth();
    engine::log::Info("[SCRIPT] Ended the health of \"" + name + "\"");
    return {};
  });
  SessionScript::RegisterAction("expectEnemyGunsSilent", [&engine](const Json&, ScriptHost&) -> Status {
    // Stops at the first gun still firing and names the topmost object it belongs to.
    for (EnemyFirearm* gun : engine.FindObjectsOfType<EnemyFirearm>())
      if (gun->IsShooting()) return Error{"the enemy firearm of \"" + gun->transform().root().gameObject().name() + "\" still fires"};
    // Silent guns are not enough, as shots fired earlier may still be flying.
    const size_t bullets = engine.FindObjectsOfType<EnemyBullet>().size();
    if (bullets > 0) return Error{std::to_string(bullets) + " enemy bullets are still in flight"};
    engine::log::Info("[SCRIPT] Every enemy firearm is silent");
    return {};
  });
}

}  // namespace bonebox::app
