/*
 * Taps the flat view at a window pixel and checks that an entity lies near the world point under
 * such a pixel. Both steps read the pixel through ScreenPixel, so the same "screen" value means
 * the same spot in each. The tap only queues input, so the check belongs in a later step, once the
 * game has handled it.
 */
#include "app/runtime/ScreenTap2DScriptActions.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

constexpr double kLargestPixel = 100000;
// Serves both as the upper limit of "within" and as the starting value of the nearest distance.
constexpr double kFarthest = 10000;

// A window pixel (y down) as the input system's screen point (y up).
engine::Result<engine::Vector2> ScreenPixel(const Json& step) {
  if (!step.contains("screen") || !step["screen"].is_array() || step["screen"].size() != 2)
    return Error{"\"screen\" must be two numbers"};
  auto x = Number(step["screen"][0], "screen", 0, kLargestPixel);
  if (!x) return Error{x.error()};
  auto y = Number(step["screen"][1], "screen", 0, kLargestPixel);
  if (!y) return Error{y.error()};
  // Flips y against the current window height: on a screen 720 high, pixel (100, 200) becomes
  // (100, 520).
  return engine::Vector2(static_cast<float>(*x), static_cast<float>(engine::Screen::height() - *y));
}

}  // namespace

void RegisterScreenTap2DScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("tap2d", [&engine](const Json& step, ScriptHost&) -> Status {
    auto at = ScreenPixel(step);
    if (!at) return Error{at.error()};
    engine::InputSystem& input = engine::InputSystem::Of(engine);
    // The position is queued before the press, so that the press happens at the new place and not
    // where the pointer was before.
    input.QueueMousePosition(*at);
    input.QueueMouseButton(0, true);
    input.QueueMouseButton(0, false);
    // The height is subtracted again so that the log shows the pixel as the script gave it, with y
    // down.
    engine::log::Infof("[SCRIPT] Tap at pixel ({:.0f}, {:.0f})", at->x, engine::Screen::height() - at->y);
    return {};
  });
  SessionScript::RegisterAction("expectPlacedUnder2d", [&engine](const Json& step, ScriptHost&) -> Status {
    auto at = ScreenPixel(step);
    if (!at) return Error{at.error()};
    auto within = Number(step.value("within", Json(1.0)), "within", 0, kFarthest);
    if (!within) return Error{within.error()};
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return Error{"the scene has no main camera"};
    // The flat view is orthographic: the ray starts on the world point under the pixel.
    const engine::Vector3 origin = camera->ScreenPointToRay(engine::Vector3(at->x, at->y, 0)).origin();
    const engine::Vector2 under(origin.x, origin.y);
    // With no entity in the scene this stays at 10000, which the error then reports as the nearest
    // distance.
    float nearest = static_cast<float>(kFarthest);
    for (InteractableObject* entity : engine.FindObjectsOfType<InteractableObject>()) {
      engine::Transform* root = entity->Root();
      // An entity already being destroyed can still be found, and must not count as placed.
      if (!root || entity->gameObject().IsBeingDestroyed()) continue;
      const engine::Vector3 p = root->position();
      // Depth is ignored: a root at (3, 4, 9) is 5 away from a point under the pixel at (0, 0).
      nearest = std::min(nearest, glm::distance(engine::Vector2(p.x, p.y), under));
    }
    if (nearest > *within)
      return Error{"nothing was placed within " + std::to_string(*within) + " of (" + std::to_string(under.x) + ", " +
                   std::to_string(under.y) + "); the nearest thing is " + std::to_string(nearest) + " away"};
    return {};
  });
}

}  // namespace bonebox::app
