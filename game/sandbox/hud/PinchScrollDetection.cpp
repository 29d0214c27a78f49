/*
 * Feeds mouse wheel and touch events into one change of the main camera's size. Start makes the
 * input actions and wires their callbacks: the wheel calls CameraZoom directly, the two presses
 * keep touchCount, and movement of the second finger calls PinchStep while more than one finger is
 * down. PinchStep turns the change in finger distance into an increment for the same CameraZoom,
 * which does the clamping. prevMagnitude carries the distance from step to step, with 0 meaning
 * that no step has been taken yet.
 */
#include "game/sandbox/hud/PinchScrollDetection.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

// The returned reference stays valid while _actions grows, because the vector holds pointers and
// the action itself does not move. It ends when OnDestroy clears the vector.
engine::InputAction& PinchScrollDetection::MakeAction(const char* name, engine::InputActionType type, const char* path) {
  auto action = std::make_unique<engine::InputAction>(name, type);
  action->AddBinding(path);
  action->Enable();
  _actions.push_back(std::move(action));
  return *_actions.back();
}

void PinchScrollDetection::Start() {
  using Type = engine::InputActionType;
  engine::InputAction& scroll = MakeAction("Scroll", Type::Value, "<Mouse>/scroll");
  engine::InputAction& press0 = MakeAction("Touch0Press", Type::Button, "<Touchscreen>/touch0/press");
  engine::InputAction& press1 = MakeAction("Touch1Press", Type::Button, "<Touchscreen>/touch1/press");
  engine::InputAction& position0 = MakeAction("Touch0Position", Type::Value, "<Touchscreen>/touch0/position");
  engine::InputAction& position1 = MakeAction("Touch1Position", Type::Value, "<Touchscreen>/touch1/position");
  scroll.performed.Subscribe([this](const engine::InputAction::CallbackContext& c) {
    CameraZoom(c.ReadValue<engine::Vector2>().y * speed);
  });
  for (engine::InputAction* press : {&press0, &press1}) {
    press->performed.Subscribe([this](const engine::InputAction::CallbackContext&) { FingerDown(); });
    press->canceled.Subscribe([this](const engine::InputAction::CallbackContext&) { FingerUp(); });
  }
  // Only the second finger's movement drives a step; the first finger's position is read at that
  // moment. Capturing position0 by reference works because _actions owns it, not this function.
  position1.performed.Subscribe([this, &position0](const engine::InputAction::CallbackContext& c) {
    if (touchCount > 1) PinchStep(position0.ReadValue<engine::Vector2>(), c.ReadValue<engine::Vector2>());
  });
}

void PinchScrollDetection::OnDestroy() { _actions.clear(); }

void PinchScrollDetection::FingerUp() {
  // Without this reset the next pinch would be measured against the last distance of this one and
  // the zoom would jump.
  prevMagnitude = 0;
  --touchCount;
}

void PinchScrollDetection::PinchStep(const engine::Vector2& first, const engine::Vector2& second) {
  const float distance = glm::distance(first, second);
  // The first step takes its own distance as the previous one, so its increment is 0.
  if (prevMagnitude == 0) prevMagnitude = distance;
  // With speed 0.01, fingers moving from 200 to 300 apart give -(300 - 200) * 0.01 = -1, so a size
  // of 5 becomes 4.
  CameraZoom(-(distance - prevMagnitude) * speed);
  prevMagnitude = distance;
}

void PinchScrollDetection::CameraZoom(float increment) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  camera->orthographicSize = std::clamp(camera->orthographicSize + increment, kSmallestSize, kLargestSize);
}

ENGINE_REGISTER_COMPONENT(PinchScrollDetection, "bonebox.PinchScrollDetection")

}  // namespace bonebox
