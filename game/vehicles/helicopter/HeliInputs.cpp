/*
 * Turns raw pilot input into bounded values and running totals, and picks which source supplies
 * them. Each source's handlers store raw values through the base setters, and the base then limits
 * and integrates them. Readers reach the result through the controller's current source, which is
 * null when the chosen kind is absent.
 */
#include "game/vehicles/helicopter/HeliInputs.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/serialization/Registration.h"

namespace bonebox::Skyvex {

// A held throttle of 1 takes this long from idle to full.
constexpr float kThrottleSeconds = 3;

void BaseHeliInput::HandleInput() { HandleInput(engine::Time::deltaTime()); }

void BaseHeliInput::HandleInput(float frameTime) {
  HandleThrottle();
  HandleCollective();
  HandleCyclic();
  HandlePedal();
  // Limits come after all four handlers and before integration, so an oversized raw value cannot
  // speed up the sticky totals.
  _throttleInput = std::clamp(_throttleInput, -1.0f, 1.0f);
  _collectiveInput = std::clamp(_collectiveInput, -1.0f, 1.0f);
  // Scaling keeps the direction: (1, 1) becomes about (0.71, 0.71). The test also avoids dividing
  // by a zero length.
  if (glm::dot(_cyclicInput, _cyclicInput) > 1) _cyclicInput /= glm::length(_cyclicInput);
  _pedalInput = std::clamp(_pedalInput, -1.0f, 1.0f);
  _stickyThrottle = std::clamp(_stickyThrottle + _throttleInput * frameTime / kThrottleSeconds, 0.0f, 1.0f);
  // Full input takes this from 0 to 1 in one second; zero input holds it.
  _stickyCollective = std::clamp(_stickyCollective + _collectiveInput * frameTime, 0.0f, 1.0f);
}

void XboxHeliInput::HandleThrottle() {
  SetThrottleInput(engine::Input::GetAxis("XboxThrottleUp") + engine::Input::GetAxis("XboxThrottleDown"));
}
void XboxHeliInput::HandlePedal() { SetPedalInput(engine::Input::GetAxis("XboxPedal")); }
void XboxHeliInput::HandleCollective() { SetCollectiveInput(engine::Input::GetAxis("XboxCollective")); }
void XboxHeliInput::HandleCyclic() {
  SetCyclicInput(engine::Vector2(engine::Input::GetAxis("XboxCyclicHorizontal"), engine::Input::GetAxis("XboxCyclicVertical")));
}

void InputController::Awake() {
  _inputs.clear();
  for (BaseHeliInput* input : gameObject().GetComponents<BaseHeliInput>()) _inputs.emplace_back(input);
  _xboxController = gameObject().GetComponent<XboxHeliInput>();
  _pcController = gameObject().GetComponent<KeyboardHeliInput>();
  // Must follow the lookups above, since it chooses from those handles.
  SetInputType();
}

void InputController::SetInputType() {
  // Disabling every source first leaves at most one running; SetInput only stores the type, so a
  // later change needs this call again.
  for (auto& input : _inputs)
    if (BaseHeliInput* i = input.Get()) i->SetEnabled(false);
  BaseHeliInput* chosen = nullptr;
  if (_input == InputType::XBOX) chosen = _xboxController.Get();
  else chosen = _pcController.Get();
  if (chosen) chosen->SetEnabled(true);
  _currentInput = chosen;
}

ENGINE_REGISTER_COMPONENT(KeyboardHeliInput, "bonebox.Skyvex.KeyboardHeliInput")
ENGINE_REGISTER_COMPONENT(XboxHeliInput, "bonebox.Skyvex.XboxHeliInput")
ENGINE_REGISTER_COMPONENT(InputController, "bonebox.Skyvex.InputController")

}  // namespace bonebox::Skyvex
