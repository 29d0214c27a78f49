/*
 * Reads a 2D input action each update and moves the object in world X and Z, leaving its height
 * alone. The action is built on the first enable and kept while disabled, so enabling again does
 * not add the bindings twice.
 */
#include "app/runtime/demo/DemoMover.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/serialization/Registration.h"

namespace bonebox::app {

void DemoMover::OnEnable() {
  if (!_move) {
    _move = std::make_unique<engine::InputAction>("Move", engine::InputActionType::Value);
    _move->AddComposite("2DVector(mode=2)")
        .AddPart("up", "<Keyboard>/w")
        .AddPart("down", "<Keyboard>/s")
        .AddPart("left", "<Keyboard>/a")
        .AddPart("right", "<Keyboard>/d");
    _move->AddComposite("2DVector(mode=2)")
        .AddPart("up", "<Keyboard>/upArrow")
        .AddPart("down", "<Keyboard>/downArrow")
        .AddPart("left", "<Keyboard>/leftArrow")
        .AddPart("right", "<Keyboard>/rightArrow");
    _move->AddBinding("<Gamepad>/leftStick");
  }
  _move->Enable();
}

void DemoMover::OnDisable() {
  if (_move) _move->Disable();
}

void DemoMover::Update() {
  const engine::Vector2 input = _move->ReadValue<engine::Vector2>();
  // At speed 3, full input over a 0.02 s frame moves 0.06 units.
  glm::vec3 p = transform().position() + glm::vec3(input.x, 0, input.y) * speed * engine::Time::deltaTime();
  // The bounds are centred on the world origin, not on the starting position.
  p.x = std::clamp(p.x, -limit, limit);
  p.z = std::clamp(p.z, -limit, limit);
  transform().SetPosition(p);
}

}  // namespace bonebox::app

ENGINE_REGISTER_COMPONENT(bonebox::app::DemoMover, "bonebox.app.DemoMover")
