/*
 * Checks what an open window shows, for a session script. Both steps find their object through
 * FindObject, which picks the open window by name and then searches below it. When that fails, the
 * reason comes back in a string and becomes the step's error.
 */
#include "app/runtime/MenuScriptActions.h"

#include <string>
#include <string_view>

#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// Searches depth first, a child's whole subtree before its next sibling, so a deep match under the
// first child beats a direct second child. The root itself is not compared. Activity is not
// tested, since expectShown has to reach hidden objects too.
engine::GameObject* FindBelow(engine::GameObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (object.name() == name) return &object;
    if (engine::GameObject* found = FindBelow(object, name)) return found;
  }
  return nullptr;
}

// The object named in the step below the open window named in it, or why there is none.
engine::GameObject* FindObject(engine::Engine& engine, const Json& step, std::string& why) {
  const std::string windowName = step.value("window", std::string());
  const std::string objectName = step.value("object", std::string());
  for (UIWindow* window : engine.FindObjectsOfType<UIWindow>()) {
    if (!window->IsOpen() || window->gameObject().name() != windowName) continue;
    if (engine::GameObject* object = FindBelow(window->gameObject(), objectName)) return object;
    // The first open window of that name decides; a second one with the same name is not tried.
    why = "the window \"" + windowName + "\" has no object named \"" + objectName + "\"";
    return nullptr;
  }
  why = "no open window named \"" + windowName + "\"";
  return nullptr;
}

}  // namespace

void RegisterMenuScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("expectText", [&engine](const Json& step, ScriptHost&) -> Status {
    std::string why;
    engine::GameObject* object = FindObject(engine, step, why);
    if (!object) return Error{why};
    auto* text = object->GetComponent<engine::Text>();
    // The object's own text comes first, then one below it, so a script can name a button and read
    // its label.
    if (!text) text = object->GetComponentInChildren<engine::Text>();
    if (!text) return Error{"\"" + object->name() + "\" shows no text"};
    const std::string expected = step.value("text", std::string());
    if (text->text() != expected)
      return Error{"\"" + object->name() + "\" reads \"" + text->text() + "\", not \"" + expected + "\""};
    engine::log::Info("[SCRIPT] " + object->name() + " reads \"" + expected + "\"");
    return {};
  });

  SessionScript::RegisterAction("expectShown", [&engine](const Json& step, ScriptHost&) -> Status {
    std::string why;
    engine::GameObject* object = FindObject(engine, step, why);
    if (!object) return Error{why};
    const bool expected = step.value("shown", true);
    // An object that is active itself still counts as hidden below an inactive parent.
    if (object->activeInHierarchy() != expected)
      return Error{"\"" + object->name() + "\" is " + (expected ? "hidden" : "shown")};
    return {};
  });
}

}  // namespace bonebox::app
