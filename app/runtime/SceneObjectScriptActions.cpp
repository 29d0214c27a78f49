/*
 * Lets a script act on objects of the scene by name: click a button, end an object's health, or
 * check whether an object is active. The actions look the object up when the step runs and keep no
 * pointer to it, so one registration serves whichever scene is loaded. The engine is held by
 * reference and must outlive the registered actions.
 */
#include "app/runtime/SceneObjectScriptActions.h"

#include <string>

#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/HealthContainer.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

void RegisterSceneObjectScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("pressSceneButton", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    engine::GameObject* object = engine.Find(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) return Error{"no button named \"" + name + "\" on screen"};
    // The click goes through the event system instead of calling the button directly, so finding
    // the button is not enough: the step fails if the click does not arrive.
    if (!engine::EventSystem::Of(engine).SimulateClick(*button)) return Error{"the click on \"" + name + "\" did not reach it"};
    engine::log::Info("[SCRIPT] Pressed \"" + name + "\"");
    return {};
  });

  SessionScript::RegisterAction("endObjectHealth", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    engine::GameObject* object = engine.Find(name);
    // The health may sit on a child, so the name can be that of the object's root.
    auto* health = object ? object->GetComponentInChildren<HealthContainer>() : nullptr;
    if (!health) return Error{"no object named \"" + name + "\" with a health"};
    health->EndHealth();
    engine::log::Info("[SCRIPT] Ended the health of \"" + name + "\"");
    return {};
  });

  SessionScript::RegisterAction("expectSceneObjectActive", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    const bool expected = step.value("active", true);
    // Passing true includes inactive objects, without which an expected "off" could not be
    // confirmed.
    for (engine::Transform* transform : engine.FindObjectsOfType<engine::Transform>(true)) {
      engine::GameObject& object = transform->gameObject();
      if (object.name() != name) continue;
      // The first object with the name decides, and later ones with the same name are not looked
      // at. The state compared is the one in the hierarchy, so an object under a switched-off
      // parent counts as off.
      if (object.activeInHierarchy() != expected) return Error{"\"" + name + "\" is " + (expected ? "off" : "on")};
      engine::log::Info("[SCRIPT] \"" + name + "\" is " + (expected ? "on" : "off"));
      return {};
    }
    return Error{"no object named \"" + name + "\""};
  });
}

}  // namespace bonebox::app
