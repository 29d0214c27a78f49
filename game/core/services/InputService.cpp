/*
 * Enables the owned input actions on construction and combines their touch position with the main
 * camera to build a ray.
 */
#include "game/core/services/InputService.h"

#include "engine/render/Camera.h"

namespace bonebox {

InputService::InputService(std::unique_ptr<IPlayerInputData> inputActions)
    : _inputPlayerData(std::move(inputActions)) {
  EnableInput();
}

std::optional<engine::Ray> InputService::GetCurrentTouchRay3D() const {
  // Looked up on each call, so the ray follows whichever camera is the main one at that moment.
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !_inputPlayerData) return std::nullopt;
  const engine::Vector2 touch = _inputPlayerData->TouchPosition();
  return camera->ScreenPointToRay(engine::Vector3(touch.x, touch.y, 0.0f));
}

void InputService::EnableInput() {
  if (_inputPlayerData) _inputPlayerData->Enable();
}

void InputService::DisableInput() {
  if (_inputPlayerData) _inputPlayerData->Disable();
}

}  // namespace bonebox
