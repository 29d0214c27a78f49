/*
 * Registers the script steps that click buttons, press keys and check or await windows. Windows
 * are looked up by name on each call, so no window pointer is kept between steps. A key press
 * outlives its step: the "key" action queues the press and adds an entry to a list, and an
 * end-of-frame callback later queues the release. Both closures share that list, and they hold the
 * engine by reference, so it must outlive them.
 */
#include "app/runtime/UiScriptActions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

// Closed windows of the same name are passed over. If several open ones share it, the first that
// FindObjectsOfType lists wins.
UIWindow* FindOpenWindow(engine::Engine& engine, std::string_view name) {
  for (UIWindow* window : engine.FindObjectsOfType<UIWindow>())
    if (window->IsOpen() && window->gameObject().name() == name) return window;
  return nullptr;
}

// A child is compared before its own subtree, and that subtree is searched before the next
// sibling. Inactive objects are found too, so Click checks for that itself.
engine::GameObject* FindBelow(engine::GameObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (object.name() == name) return &object;
    if (engine::GameObject* found = FindBelow(object, name)) return found;
  }
  return nullptr;
}

namespace {

// The "hold" error text below spells this limit out, so change both together.
constexpr double kLongestHold = 60;  // s

// The keyboard control a key name stands for, or -1; digits are named "digit1" by the device.
int KeyboardControl(engine::InputSystem& input, const std::string& key) {
  const int keyboard = input.FindDevice("Keyboard");
  if (keyboard < 0 || key.empty()) return -1;
  // Only a single character gets the prefix: "1" is looked up as "digit1", while "f1" is passed on
  // unchanged.
  const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
  return input.FindControl(keyboard, digit ? "digit" + key : key);
}

// Keys pressed by the script, released once held long enough: never in the frame that sees
// the press, so that polling code sees a press and a release.
struct HeldKey {
  std::string key;
  double releaseAt;
  uint64_t pressedInFrame;
};

Status Click(engine::Engine& engine, const Json& step) {
  const std::string windowName = step.value("window", std::string());
  const std::string buttonName = step.value("button", std::string());
  UIWindow* window = FindOpenWindow(engine, windowName);
  if (!window) return Error{"no open window named \"" + windowName + "\""};
  // "Card Piano/BuyButton" names a button below a named object, where several share a name.
  engine::GameObject* object = &window->gameObject();
  // Each segment is searched below the object the last one found. In "Card Piano/BuyButton" the
  // slash is at 10, so the first segment is "Card Piano" and start becomes 11; the second runs to
  // the end at 20, start becomes 21 and the loop ends. A segment keeps its first match and does
  // not go back to try another.
  for (size_t start = 0; object && start <= buttonName.size();) {
    const size_t slash = std::min(buttonName.find('/', start), buttonName.size());
    object = FindBelow(*object, std::string_view(buttonName).substr(start, slash - start));
    start = slash + 1;
  }
  if (!object) return Error{"the window \"" + windowName + "\" has no object named \"" + buttonName + "\""};
  auto* button = object->GetComponent<engine::Button>();
  if (!button) return Error{"\"" + buttonName + "\" in \"" + windowName + "\" is no button"};
  if (!object->activeInHierarchy()) return Error{"the button \"" + buttonName + "\" is not active"};
  if (!button->IsInteractable()) return Error{"the button \"" + buttonName + "\" is not interactable"};
  engine::EventSystem& events = engine::EventSystem::Of(engine);
  if (!events.SimulateClick(*button)) {
    const auto* rect = object->GetComponent<engine::RectTransform>();
    engine::GameObject* over = rect ? events.ElementUnderPoint(rect->screenRect().center()) : nullptr;
    // Say what took the press instead, since that is what a player would have hit.
    return Error{"the click on \"" + buttonName + "\" did not reach it (under the pointer: " +
                 (over ? "\"" + over->name() + "\"" : std::string("nothing")) + ")"};
  }
  engine::log::Info("[SCRIPT] Clicked " + windowName + " / " + buttonName);
  return {};
}

}  // namespace

void RegisterUiScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("click", [&engine](const Json& step, ScriptHost&) { return Click(engine, step); });

  SessionScript::RegisterAction("expectWindow", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    if (!FindOpenWindow(engine, name)) return Error{"no open window named \"" + name + "\""};
    engine::log::Info("[SCRIPT] Window open: " + name);
    return {};
  });

  SessionScript::RegisterWait("waitForWindow", [&engine](const Json& step) {
    return FindOpenWindow(engine, step.value("name", std::string())) != nullptr;
  });

  SessionScript::RegisterAction("expectNoWindow", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    // Without this check a step lacking its name would look for an empty one and could pass
    // without testing anything.
    if (name.empty()) return Error{"\"name\" is missing"};
    if (FindOpenWindow(engine, name)) return Error{"the window \"" + name + "\" is open"};
    engine::log::Info("[SCRIPT] Window closed: " + name);
    return {};
  });

  SessionScript::RegisterWait("waitForNoWindow", [&engine](const Json& step) {
    return FindOpenWindow(engine, step.value("name", std::string())) == nullptr;
  });

  auto held = std::make_shared<std::vector<HeldKey>>();
  engine.AddPhaseCallback(engine::FramePhase::EndOfFrame, [&engine, held] {
    if (held->empty()) return;
    const engine::TimeState& time = engine.time();
    engine::InputSystem& input = engine::InputSystem::Of(engine);
    // The predicate also queues the release; erase_if calls it once per entry and drops the entry
    // on true, so no entry is released twice.
    std::erase_if(*held, [&](const HeldKey& key) {
      // Both conditions must be met. A press queued in frame 100 stores 101, so the end of frame
      // 100 keeps it and, without a hold, the end of frame 101 queues the release. A hold of 0.5
      // queued at 10.0 s also waits until 10.5 s.
      if (time.frameCount < key.pressedInFrame || time.realtimeSinceStartup < key.releaseAt) return false;
      input.QueueKey(key.key, false);
      return true;
    });
  });
  SessionScript::RegisterAction("key", [&engine, held](const Json& step, ScriptHost&) -> Status {
    const std::string key = step.contains("key") && step["key"].is_string() ? step["key"].get<std::string>() : "";
    engine::InputSystem& input = engine::InputSystem::Of(engine);
    if (KeyboardControl(input, key) < 0) return Error{"no key named \"" + key + "\""};
    // A value that is not a number reads as 0 here, so the next check tests the type again to
    // reject it.
    const double hold = step.contains("hold") && step["hold"].is_number() ? step["hold"].get<double>() : 0.0;
    if (step.contains("hold") && (!step["hold"].is_number() || hold < 0 || hold > kLongestHold))
      return Error{"\"hold\" must be 0 to 60 seconds"};
    const engine::TimeState& time = engine.time();
    input.QueueKey(key, true);
    // The press is dispatched in the next frame's input phase; the release comes after it.
    held->push_back({key, time.realtimeSinceStartup + hold, time.frameCount + 1});
    engine::log::Info("[SCRIPT] Key " + key + (hold > 0 ? " held " + std::to_string(hold) + " s" : ""));
    return {};
  });
}

}  // namespace bonebox::app
