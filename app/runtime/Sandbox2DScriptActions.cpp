/*
 * Turns points of the play plane into mouse input and checks what that input did. "pointer2d"
 * projects a plane point through the main camera and queues the mouse events, and the two checks
 * read the drag tool and the bodies' depth. Since the input is queued, a check of the drag belongs
 * after the input has been processed.
 */
#include "app/runtime/Sandbox2DScriptActions.h"

#include <cmath>
#include <string>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/sandbox2d/Sandbox2DPlane.h"
#include "game/sandbox2d/Sandbox2DRigidbodyFixer.h"
#include "game/sandbox2d/SandboxController2D.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

constexpr double kFarthest = 10000;
// Allowed distance from the plane to either side, so that small numeric drift in z is not
// reported.
constexpr float kPlaneSlack = 0.01f;

// The field name is a parameter so that "point" and "near" share the parsing and each error names
// the right field. The presence test comes first, so a missing field becomes an error and not a
// lookup of an absent key.
engine::Result<engine::Vector2> PlanePoint(const Json& step, const char* name) {
  if (!step.contains(name) || !step[name].is_array() || step[name].size() != 2)
    return Error{std::string("\"") + name + "\" must be two numbers"};
  auto x = Number(step[name][0], name, -kFarthest, kFarthest);
  if (!x) return Error{x.error()};
  auto y = Number(step[name][1], name, -kFarthest, kFarthest);
  if (!y) return Error{y.error()};
  return engine::Vector2(static_cast<float>(*x), static_cast<float>(*y));
}

}  // namespace

void RegisterSandbox2DScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  // The lookup is repeated at each step because the active scene, and the controller with it, can
  // change between steps.
  auto controllerOf = [&engine, &scenes]() -> SandboxController2D* {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    return scene ? scene->TryResolve<SandboxController2D>() : nullptr;
  };
  SessionScript::RegisterAction("pointer2d", [&engine](const Json& step, ScriptHost&) -> Status {
    auto at = PlanePoint(step, "point");
    if (!at) return Error{at.error()};
    const std::string button = step.value("button", std::string());
    if (!button.empty() && button != "down" && button != "up") return Error{"\"button\" must be \"down\" or \"up\""};
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return Error{"the scene has no main camera"};
    // The conversion uses the camera as it stands now. If the camera moves afterwards, the same
    // screen position lies over another spot of the plane.
    const engine::Vector3 screen = camera->WorldToScreenPoint(engine::Vector3(at->x, at->y, kSandbox2DPlaneZ));
    engine::InputSystem& input = engine::InputSystem::Of(engine);
    // The position is queued ahead of the button so that the press or release happens at the new
    // spot.
    input.QueueMousePosition(engine::Vector2(screen.x, screen.y));
    if (!button.empty()) input.QueueMouseButton(0, button == "down");
    engine::log::Infof("[SCRIPT] Pointer at ({:.2f}, {:.2f}){}", at->x, at->y, button.empty() ? "" : " " + button);
    return {};
  });
  SessionScript::RegisterAction("expectDragging2d", [controllerOf](const Json& step, ScriptHost&) -> Status {
    SandboxController2D* controller = controllerOf();
    DragTool* drag = controller ? controller->DragTool() : nullptr;
    if (!drag) return Error{"the current scene has no 2D sandbox with a drag tool"};
    const bool expected = step.value("dragging", true);
    if (drag->HasDragObject() != expected)
      return Error{expected ? "the drag tool holds nothing" : "the drag tool still holds a body"};
    // "near" is looked at only when a held body is expected, because CatchedObject is followed
    // without a null test. Depth is ignored: for "near" [1, 2] a body at (1.6, 2.8) is 1.0 away
    // and fails the default 0.5.
    if (expected && step.contains("near")) {
      auto near = PlanePoint(step, "near");
      if (!near) return Error{near.error()};
      auto within = Number(step.value("within", Json(0.5)), "within", 0, kFarthest);
      if (!within) return Error{within.error()};
      const engine::Vector3 at = drag->CatchedObject()->position();
      const float off = glm::distance(engine::Vector2(at.x, at.y), *near);
      if (off > *within)
        return Error{"the dragged body is at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + "), " +
                     std::to_string(off) + " from where it should be"};
    }
    return {};
  });
  SessionScript::RegisterAction("expectOnPlane2d", [&engine](const Json& step, ScriptHost&) -> Status {
    auto wanted = WholeNumberOr(step, "props", 1, 0, 100000);
    if (!wanted) return Error{wanted.error()};
    int held = 0;
    for (Sandbox2DRigidbodyFixer* fixer : engine.FindObjectsOfType<Sandbox2DRigidbodyFixer>()) {
      engine::Rigidbody* body = fixer->Body();
      if (!body) continue;
      // One body off the plane fails the step, however many others are on it. "props" is a
      // minimum: with 4 wanted, five held bodies pass and three fail.
      if (std::abs(body->position().z - kSandbox2DPlaneZ) > kPlaneSlack)
        return Error{"\"" + body->gameObject().name() + "\" has left the play plane: z = " + std::to_string(body->position().z)};
      ++held;
    }
    if (held < *wanted) return Error{std::to_string(held) + " props are held on the plane, not " + std::to_string(*wanted)};
    return {};
  });
}

}  // namespace bonebox::app
