/*
 * Registers script actions that press the controls of the open player window and check what it
 * shows, along with a check for open doors. HUD objects are found by walking a path of child names
 * below the window's input panel. A press goes through the event system at the button's centre,
 * and its release is kept in a shared list that a callback at the end of each frame works through.
 */
#include "app/runtime/HudScriptActions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/player/ui/UIPlayerWindow.h"
#include "game/vehicles/doors/PhysicalDoor.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// The finger the script presses with: the last touch, which no other step uses.
constexpr int kHudPointer = 9;
constexpr double kLongestHold = 30;  // s

// Returns the first open window found, or null when none is open; callers have to check.
UIPlayerWindow* OpenPlayerWindow(engine::Engine& engine) {
  for (UIPlayerWindow* window : engine.FindObjectsOfType<UIPlayerWindow>())
    if (window->IsOpen()) return window;
  return nullptr;
}

// The object at `path` ("CharacterView/Root/JumpButton") below the window's input panel.
engine::GameObject* FindHud(UIPlayerWindow& window, const std::string& path) {
  // A window without an input panel gives null, the same as a path that leads nowhere.
  UIPlayerInputPanel* panel = window.InputPanel();
  engine::Transform* at = panel ? &panel->transform() : nullptr;
  // Takes one name per turn. For "A/B" the first slash is at 1, so "A" is read and start becomes
  // 2; no slash follows, so the end of the text stands in for it, "B" is read and start becomes 4,
  // past the length of 3.
  for (size_t start = 0; at && start <= path.size();) {
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, slash - start);
    engine::Transform* next = nullptr;
    // Names must match exactly. The loop does not stop at a match, so among siblings of the same
    // name the last one is taken.
    for (engine::Transform* child : at->children())
      if (child->gameObject().name() == name) next = child;
    // Null here, when no child matched, ends the walk.
    at = next;
    start = slash + 1;
  }
  return at ? &at->gameObject() : nullptr;
}

// A press that waits for its release: the screen point it was made at and the real time in seconds
// from which it may end.
struct Release {
  engine::Vector2 at;
  double when;
};

}  // namespace

void RegisterHudScriptActions(engine::Engine& engine) {
  // Owned by both the frame callback and the action, so it outlives this function.
  auto releases = std::make_shared<std::vector<Release>>();
  engine.AddPhaseCallback(engine::FramePhase::EndOfFrame, [&engine, releases] {
    const double now = engine.time().realtimeSinceStartup;
    std::erase_if(*releases, [&](const Release& release) {
      if (now < release.when) return false;
      // The finger goes up where it went down, even if the button has moved since.
      engine::EventSystem::Of(engine).PointerUp(kHudPointer, release.at);
      return true;
    });
  });

  // Everything that can fail is checked before the pointer goes down, so a failed step leaves no
  // press behind and no release waiting.
  SessionScript::RegisterAction("pressHud", [&engine, releases](const Json& step, ScriptHost&) -> Status {
    UIPlayerWindow* window = OpenPlayerWindow(engine);
    if (!window) return Error{"the player window is not open"};
    const std::string path = step.value("button", std::string());
    engine::GameObject* button = FindHud(*window, path);
    if (!button) return Error{"the player window has no \"" + path + "\""};
    if (!button->activeInHierarchy()) return Error{"\"" + path + "\" is not shown"};
    // A step without "hold" presses for 0.2 s. Releases are looked at only at the end of a frame,
    // so the real hold runs on to the first frame end past that time.
    auto hold = Number(step.value("hold", Json(0.2)), "hold", 0.02, kLongestHold);
    if (!hold) return Error{hold.error()};
    engine::EventSystem& events = engine::EventSystem::Of(engine);
    // Layouts are brought up to date before the button's rectangle is read, since the centre is
    // used both for the hit test and for the press.
    events.UpdateLayouts();
    const engine::Vector2 centre = button->GetComponent<engine::RectTransform>()->screenRect().center();
    engine::GameObject* under = events.ElementUnderPoint(centre);
    bool reached = false;
    // Climbs from the element that was hit to its ancestors, because the topmost element may be a
    // child of the button, such as a label on it. If the button is not among them, something else
    // covers the point and the error names it.
    for (engine::Transform* t = under ? &under->transform() : nullptr; t; t = t->parent()) reached |= &t->gameObject() == button;
    if (!reached) return Error{"a press on \"" + path + "\" lands on " + (under ? "\"" + under->name() + "\"" : "nothing")};
    events.PointerDown(kHudPointer, centre);
    releases->push_back({centre, engine.time().realtimeSinceStartup + *hold});
    engine::log::Info("[SCRIPT] Pressed the HUD's " + path);
    return {};
  });

  // Goes through "shown" first, then "hidden", and fails at the first path that differs. A key
  // left out is skipped.
  SessionScript::RegisterAction("expectHud", [&engine](const Json& step, ScriptHost&) -> Status {
    UIPlayerWindow* window = OpenPlayerWindow(engine);
    if (!window) return Error{"the player window is not open"};
    for (const char* key : {"shown", "hidden"}) {
      if (!step.contains(key)) continue;
      if (!step[key].is_array()) return Error{std::string("\"") + key + "\" must be a list of paths"};
      // One loop serves both lists; only the expected state differs.
      const bool expected = std::string(key) == "shown";
      for (const Json& entry : step[key]) {
        const std::string path = entry.is_string() ? entry.get<std::string>() : "";
        engine::GameObject* object = FindHud(*window, path);
        if (!object) return Error{"the player window has no \"" + path + "\""};
        // The state includes the parents: an object that is itself active still counts as hidden
        // below an inactive one.
        if (object->activeInHierarchy() != expected) return Error{"\"" + path + "\" is " + (expected ? "hidden" : "shown")};
      }
    }
    engine::log::Info("[SCRIPT] The HUD shows what was expected");
    return {};
  });

  // One open door anywhere on the entity or below it is enough, however many are closed.
  SessionScript::RegisterAction("expectDoorOpen", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    engine::GameObject* object = engine.Find(name);
    if (!object || !object->GetComponent<InteractableObject>()) return Error{"no entity named \"" + name + "\""};
    int open = 0;
    for (PhysicalDoor* door : object->GetComponentsInChildren<PhysicalDoor>()) open += door->IsOpen() ? 1 : 0;
    // Logged before the check, so the count shows up for a failed step too.
    engine::log::Infof("[SCRIPT] \"{}\" has {} door(s) open", name, open);
    if (open == 0) return Error{"no door of \"" + name + "\" is open"};
    return {};
  });

  // Compares the number of fire-mode buttons in the vehicle view and the position of the lit one
  // with what the step expects.
  SessionScript::RegisterAction("expectFireModes", [&engine](const Json& step, ScriptHost&) -> Status {
    UIPlayerWindow* window = OpenPlayerWindow(engine);
    engine::GameObject* object = window ? FindHud(*window, "VehicleView") : nullptr;
    auto* view = object ? object->GetComponent<UIPlayerVehicleControllerView>() : nullptr;
    if (!view) return Error{"the player window has no vehicle view"};
    const std::vector<UIModesButton*> buttons = view->MappedButtons();
    int active = -1;
    // Stays -1 when no button is lit. Empty slots are passed over, as one would otherwise equal a
    // missing active button; they still count towards the size and the positions.
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i] && buttons[i] == view->ActiveButton()) active = static_cast<int>(i);
    engine::log::Infof("[SCRIPT] Fire modes: {} button(s), button {} lit", buttons.size(), active);
    // Left out, "count" expects no buttons at all.
    auto count = WholeNumber(step.value("count", Json(0)), "count", 0, 64);
    if (!count) return Error{count.error()};
    if (static_cast<int>(buttons.size()) != *count)
      return Error{"expected " + std::to_string(*count) + " fire-mode buttons, found " + std::to_string(buttons.size())};
    // Positions start at 0, so with three buttons and the second lit the step says "count" 3 and
    // "active" 1. The default of -1 expects none to be lit.
    auto lit = WholeNumber(step.value("active", Json(-1)), "active", -1, 64);
    if (!lit) return Error{lit.error()};
    if (active != *lit) return Error{"fire-mode button " + std::to_string(active) + " is lit, expected " + std::to_string(*lit)};
    return {};
  });
}

}  // namespace bonebox::app
