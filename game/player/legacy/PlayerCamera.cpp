/*
 * Turns look input into the position and rotation of a camera that follows two targets handed in
 * by Init. LateUpdate gathers the frame's input and passes it to Follow, which scales it through
 * LookDeltas and then picks FreeLook or TurnToObserveDirection. Sensitivity is read on the first
 * step and again whenever the player settings change. The running angles xRotation and yRotation
 * are kept apart from the transform's own angles, which free look turns directly.
 */
#include "game/player/legacy/PlayerCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/GameSettingsService.h"
#include "game/core/services/InputService.h"
#include "game/core/services/settings/PlayerSettings.h"

namespace bonebox::legacy {

namespace {
// Stops short of 90, where the view would point straight up or down and yaw and roll could no
// longer be told apart.
constexpr float kPitchLimit = 89;
}  // namespace

// Either service may be absent: without settings the sensitivity stays as it is, and without input
// the look is zero.
void PlayerCamera::Construct(engine::Optional<GameSettingsService> gameSettingsService,
                             engine::Optional<InputService> inputService) {
  _gameSettingsService = gameSettingsService;
  _inputService = inputService;
}

void PlayerCamera::Init(engine::Transform* TPPposition, engine::Transform* FPPposition) {
  _tppTarget = TPPposition;
  _fppTarget = FPPposition;
}

// With limits of -89 and 89, an angle of -10 becomes 350 and stays, 265 is raised to 271, and 100
// is cut to 89. One turn at most is added, so the angle must not lie below -360.
float PlayerCamera::ClampAngle(float angle, float from, float to) {
  if (angle < 0) angle += 360;
  if (angle > 180) return std::max(angle, from + 360);
  return std::min(angle, to);
}

engine::Transform* PlayerCamera::LookRoot() const {
  const engine::Transform& self = transform();
  for (engine::Transform* child : self.children()) {
    engine::Camera* camera = child->gameObject().GetComponentInChildren<engine::Camera>();
    // Returns the direct child even when the camera sits deeper, so the result includes whatever
    // offset lies between them.
    if (camera && camera->isActiveAndEnabled()) return child;
  }
  return const_cast<engine::Transform*>(&self);
}

void PlayerCamera::ApplySensitivitySetting(int setting) {
  _sensetivityHorizontal = static_cast<float>(setting);
  _sensetivityVertical = static_cast<float>(setting);
}

void PlayerCamera::ReadSensitivity() {
  if (_gameSettingsService) ApplySensitivitySetting(_gameSettingsService->PlayerSettings().GetCurentCameraSensitivity());
  // Set even without a settings service, so the lookup is not repeated every frame.
  _sensitivityRead = true;
}

void PlayerCamera::OnEnable() {
  _mouseLook.SetAllowed(true);
  // The callback captures this object, so OnDisable has to remove it.
  _settingsToken = PlayerSettings::PlayerSettingsChanged().Subscribe([this] { ReadSensitivity(); });
}

void PlayerCamera::OnDisable() {
  _mouseLook.SetAllowed(false);
  PlayerSettings::PlayerSettingsChanged().Unsubscribe(_settingsToken);
  _settingsToken = {};
}

// An input of 4 at sensitivity 5 gives 2 degrees, and 4 degrees at half time scale.
engine::Vector2 PlayerCamera::LookDeltas(const engine::Vector2& lookInput, float timeScale) const {
  engine::Vector2 deltas(lookInput.x * _sensetivityHorizontal / 10.0f, lookInput.y * _sensetivityVertical / 10.0f);
  if (timeScale > 0) deltas /= timeScale;
  return deltas;
}

void PlayerCamera::LateUpdate() {
  if (!_sensitivityRead) ReadSensitivity();
  IPlayerInputData* actions = _inputService ? _inputService->InputPlayerData() : nullptr;
  _mouseLook.Update();
  // Refused look input counts as zero, yet Follow still runs, so the camera keeps up with its
  // target.
  input = actions && _mouseLook.LetsLook(actions->Player().Look()) ? actions->Player().Look().ReadValue<engine::Vector2>()
                                                                   : engine::Vector2(0);
  pressed = actions && actions->Player().LockCamera().IsPressed();
  Follow(input, pressed, engine::Time::timeScale(), engine::Time::deltaTime());
}

void PlayerCamera::Follow(const engine::Vector2& lookInput, bool lockPressed, float timeScale, float deltaTime) {
  input = lookInput;
  pressed = lockPressed;
  if (engine::Transform* target = FPPmode ? _fppTarget.Get() : _tppTarget.Get()) transform().SetPosition(target->position());
  const engine::Vector2 deltas = LookDeltas(input, timeScale);
  // Both running angles advance in either mode, so free look resumes with the yaw gathered
  // meanwhile.
  xRotation = std::clamp(xRotation - deltas.y, -kPitchLimit, kPitchLimit);
  yRotation += deltas.x;
  if (pressed || !_lookAtObservePoint) FreeLook(deltas.x, deltas.y);
  else TurnToObserveDirection(deltaTime);
}

void PlayerCamera::FreeLook(float horizontal, float vertical) {
  const engine::Vector3 current = transform().eulerAngles();
  // Going up 10 degrees from a pitch of 5 gives -5, which ClampAngle turns into 355. Roll is reset
  // to zero.
  transform().SetEulerAngles(engine::Vector3(ClampAngle(current.x - vertical, -kPitchLimit, kPitchLimit), current.y + horizontal, 0));
  // The target takes yaw alone and so stays level however far the view is pitched.
  if (engine::Transform* target = _tppTarget.Get()) target->SetRotation(engine::EulerToQuaternion(engine::Vector3(0, yRotation, 0)));
}

void PlayerCamera::TurnToObserveDirection(float deltaTime) {
  engine::Transform* target = _tppTarget.Get();
  // The facing comes from the third-person target's parent, in first person too, because free look
  // turns the target itself. Without a parent the view keeps its rotation.
  engine::Transform* parent = target ? target->parent() : nullptr;
  if (!parent) return;
  const engine::Vector3 facing = parent->forward();
  engine::Quaternion goal;
  if (FPPmode) {
    goal = engine::math::LookRotation(facing, parent->up());
  } else {
    engine::Vector3 observe(facing.x, AdditionalAngle, facing.z);
    const float length = glm::length(observe);
    // A facing straight up or down with no additional angle leaves a zero vector, which cannot be
    // normalised.
    observe = length > 0 ? observe / length : engine::Vector3(0, 0, 1);
    goal = engine::math::LookRotation(observe);
  }
  const float force = FPPmode ? RotationFppModeFolowForce : RotationFolowForce;
  // Each step covers a share of the remaining turn: force 5 over 0.02 seconds covers a tenth. At a
  // delta time of zero the view holds still.
  transform().SetRotation(engine::math::Slerp(transform().rotation(), goal, force * deltaTime));
  if (!FPPmode) {
    // Blending two level rotations can tilt the view on the way, so roll is removed here. First
    // person keeps it, to lean with the parent's up direction.
    const engine::Vector3 euler = transform().eulerAngles();
    transform().SetEulerAngles(engine::Vector3(euler.x, euler.y, 0));
  }
}

ENGINE_REGISTER_COMPONENT(PlayerCamera, "bonebox.legacy.PlayerCamera")

}  // namespace bonebox::legacy
