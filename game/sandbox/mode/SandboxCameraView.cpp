/*
 * Lends the main camera to the sandbox camera's root while the sandbox mode is on, and flies that
 * root by player input. LateUpdate checks the mode each frame: inside it the camera is taken once
 * and Fly moves the root, outside it the camera is returned. _holding records whether the loan is
 * in force, and the saved parent and local pose are meaningful only while it is set.
 */
#include "game/sandbox/mode/SandboxCameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/InputService.h"
#include "game/sandbox/mode/Sandbox.h"

namespace bonebox {
namespace {

constexpr int kRightMouseButton = 1;

}  // namespace

void SandboxCameraView::LateUpdate() {
  Sandbox* sandbox = _sandbox.Get();
  InteractableObject* camera = sandbox ? sandbox->SandboxCamera() : nullptr;
  engine::Transform* root = camera ? camera->Root() : nullptr;
  if (!root || !sandbox->InSandboxMode()) {
    GiveBackMainCamera();
    return;
  }
  // With no main camera _holding stays false, so taking it is tried again next frame while the
  // root flies on regardless.
  if (!_holding) TakeMainCamera(*root);
  // Unscaled time keeps the flight speed the same when the game is slowed down.
  Fly(*root, engine::Time::unscaledDeltaTime());
}

void SandboxCameraView::TakeMainCamera(engine::Transform& root) {
  engine::Camera* main = engine::Camera::main();
  if (!main) return;
  engine::Transform& camera = main->transform();
  _camera = &camera;
  // Parent and local pose must be saved before the reparenting below overwrites them.
  _cameraParent = camera.parent();
  _cameraLocalPosition = camera.localPosition();
  _cameraLocalRotation = camera.localRotation();
  camera.SetParent(&root, false);
  camera.SetLocalPosition(engine::Vector3(0));
  camera.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  _holding = true;
}

void SandboxCameraView::GiveBackMainCamera() {
  if (!_holding) return;
  // Cleared before the early return below, so a camera destroyed while on loan still ends the loan
  // and another can be taken later.
  _holding = false;
  engine::Transform* camera = _camera.Get();
  _camera = nullptr;
  if (!camera || camera->gameObject().IsBeingDestroyed()) return;
  camera->SetParent(_cameraParent.Get(), false);
  // The pose is restored relative to the old parent, so if that parent has moved meanwhile the
  // camera moves with it.
  camera->SetLocalPosition(_cameraLocalPosition);
  camera->SetLocalRotation(_cameraLocalRotation);
}

void SandboxCameraView::Fly(engine::Transform& root, float dt) {
  IPlayerInputData* data = _input ? _input->InputPlayerData() : nullptr;
  if (!data) return;
  const PlayerActions& actions = data->Player();
  // Turning comes before the step is computed, so movement already follows the new view in the
  // same frame.
  if (engine::Input::GetMouseButton(kRightMouseButton)) Turn(actions.Look().ReadValue<engine::Vector2>());
  const engine::Vector2 move = actions.Move().ReadValue<engine::Vector2>();
  // Lift and lower pressed together cancel out.
  const float rise = (actions.Lift().IsPressed() ? 1.0f : 0.0f) - (actions.Lower().IsPressed() ? 1.0f : 0.0f);
  // Forward follows the pitch of the view, while rising goes along the world's vertical axis
  // wherever the camera looks. With _speed 5 and a frame of 0.02 s, a full forward push moves the
  // root 0.1.
  const engine::Vector3 step = root.forward() * move.y + root.right() * move.x + engine::Vector3(0, 1, 0) * rise;
  if (step != engine::Vector3(0)) root.SetPosition(root.position() + step * (_speed * dt));
}

void SandboxCameraView::Turn(const engine::Vector2& input) {
  Sandbox* sandbox = _sandbox.Get();
  InteractableObject* camera = sandbox ? sandbox->SandboxCamera() : nullptr;
  engine::Transform* root = camera ? camera->Root() : nullptr;
  if (!root || input == engine::Vector2(0)) return;
  // Yaw and pitch are read off the view each time, so a camera pointed by anything else turns on
  // from where it points.
  const engine::Vector3 forward = root->forward();
  // Yaw is counted from +Z towards +X, so a view along +X reads as 90 degrees. The input is not
  // scaled by frame time: kTurnRate is degrees per unit of look input.
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z)) + input.x * kTurnRate;
  // Positive pitch looks down, hence the minus before forward.y and before the input. At a rate of
  // 0.1, an input.y of 10 takes a level view to -1, one degree up. The inner clamp matters because
  // rounding can push forward.y just past 1, where asin gives NaN.
  const float pitch = std::clamp(glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f))) - input.y * kTurnRate,
                                 -kPitchLimit, kPitchLimit);
  // Roll is set to 0, so turning also levels a tilted root.
  root->SetRotation(engine::EulerToQuaternion(engine::Vector3(pitch, yaw, 0)));
}

ENGINE_REGISTER_COMPONENT(SandboxCameraView, "bonebox.SandboxCameraView")

}  // namespace bonebox
