/*
 * Registers a step that turns the mouse wheel over a scroll view until a named object lies inside
 * it. The step finds the open window, the object below it and the nearest scroll view above the
 * object, then alternates between comparing the two screen rectangles and sending one notch
 * through the event system. All the notches are sent within the one call, so the step has
 * succeeded or failed by the time it returns.
 */
#include "app/runtime/ScrollScriptActions.h"

#include <string>

#include "app/runtime/SessionScript.h"
#include "app/runtime/UiScriptActions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// More notches than any list here needs; a list that still hides the object by then never will.
constexpr int kMostNotches = 200;
constexpr float kNotch = 120;

engine::ScrollRect* ViewAround(engine::GameObject& object) {
  // The search starts at the parent, so a scroll view is never taken as its own container, and
  // with nested views the innermost one wins.
  for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
    if (auto* view = t->gameObject().GetComponent<engine::ScrollRect>()) return view;
  return nullptr;
}

Status ScrollTo(engine::Engine& engine, const Json& step) {
  const std::string windowName = step.value("window", std::string());
  const std::string objectName = step.value("object", std::string());
  UIWindow* window = FindOpenWindow(engine, windowName);
  if (!window) return Error{"no open window named \"" + windowName + "\""};
  engine::GameObject* object = FindBelow(window->gameObject(), objectName);
  if (!object) return Error{"the window \"" + windowName + "\" has no object named \"" + objectName + "\""};
  if (!object->activeInHierarchy()) return Error{"\"" + objectName + "\" is not shown"};
  engine::ScrollRect* view = ViewAround(*object);
  const auto* target = object->GetComponent<engine::RectTransform>();
  const auto* viewRect = view ? view->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!target || !viewRect) return Error{"\"" + objectName + "\" is in no scroll view"};
  engine::EventSystem& events = engine::EventSystem::Of(engine);
  for (int notch = 0; notch <= kMostNotches; ++notch) {
    // Layouts are updated before each reading, so that the rectangles compared show where the
    // previous notch left the list.
    events.UpdateLayouts();
    const engine::Rect r = target->screenRect(), v = viewRect->screenRect();
    // Screen y grows upwards here. With a view from 100 to 500, a row from 60 to 110 is below and
    // gets a notch of -120; a row from 80 to 520 is both below and above, which ends the loop.
    const bool below = r.y < v.y, above = r.y + r.height > v.y + v.height;
    if (!below && !above) {
      engine::log::Info("[SCRIPT] Scrolled " + windowName + " to " + objectName);
      return {};
    }
    if (below && above) break;  // taller than the view: it can never lie inside
    // The wheel turned towards the user scrolls down the list.
    events.Scroll(v.center(), engine::Vector2(0, below ? -kNotch : kNotch));
  }
  return Error{"\"" + objectName + "\" cannot be scrolled into view"};
}

}  // namespace

void RegisterScrollScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("scrollTo", [&engine](const Json& step, ScriptHost&) { return ScrollTo(engine, step); });
}

}  // namespace bonebox::app
