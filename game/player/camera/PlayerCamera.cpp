/*
 * Turns the followed root, the player's look input and the current preset into a camera pose once
 * per frame. SetObserveSetup stores the preset that LateUpdate and its helpers read afterwards,
 * and starts the slide of the camera root. Yaw and pitch are plain angles shared by the follow
 * step and the look step, and reach the rig as one rotation after both have run. The collision
 * step comes last because it needs the rig's final position and rotation for the frame.
 */
#include "game/player/camera/PlayerCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/math/Euler.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/services/GameSettingsService.h"
#include "game/core/services/InputService.h"

namespace bonebox {

void PlayerCamera::Construct(engine::Optional<InputService> input, engine::Optional<GameSettingsService> settings) {
  _input = input;
  _settings = settings;
}

void PlayerCamera::Awake() {
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* rig = engine.CreateGameObject("PlayerCameraRig");
  _rig = &rig->transform();
  _cameraRoot = &engine.CreateGameObject("CameraRoot", _rig.Get())->transform();
  _target = &engine.CreateGameObject("CameraTarget", _rig.Get())->transform();
  // Until a preset with a root arrives, the rig stays where this component's object stood on
  // waking.
  _rig->SetPosition(transform().position());
}

void PlayerCamera::Start() { AdoptMainCamera(); }

void PlayerCamera::AdoptMainCamera() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !_cameraRoot.Get()) return;
  _camera = camera;
  camera->transform().SetParent(_cameraRoot.Get(), false);
  camera->transform().SetLocalPosition(engine::Vector3(0));
  camera->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

void PlayerCamera::OnEnable() {
  // Without a settings service the sensitivity keeps its default of 2.
  if (!_settings) return;
  PlayerSettings& player = _settings->PlayerSettings();
  ApplySensitivitySetting(player.GetCurentCameraSensitivity());
  // The callback captures this object, so the token is kept for OnDisable to end the subscription.
  _settingsToken = player.Changed.Subscribe([this] { ApplySensitivitySetting(_settings->PlayerSettings().GetCurentCameraSensitivity()); });
}

void PlayerCamera::OnDisable() {
  _mouseLook.Release();
  if (_settings) _settings->PlayerSettings().Changed.Unsubscribe(_settingsToken);
  _settingsToken = {};
}

void PlayerCamera::OnDestroy() {
  // The rig was created without a parent, so it does not hang under this object and has to be
  // destroyed by itself.
  if (engine::Transform* rig = _rig.Get()) engine::Engine::Current().Destroy(&rig->gameObject());
}

// A setting of 20 gives 2.0, 0 is raised to 1 and gives 0.1, and 250 is cut to 100 and gives 10.
void PlayerCamera::ApplySensitivitySetting(int setting) { _sensitivity = static_cast<float>(std::clamp(setting, 1, 100)) / 10.0f; }

void PlayerCamera::SetObserveSetup(const ObserveSetup& setup) {
  _current = setup;
  engine::Transform* root = setup.Root.Get();
  // The camera root hangs under the rig, not under the followed root, so the root's scale is
  // applied by hand. Only x is read, which assumes a uniform scale.
  const float scale = root ? root->lossyScale().x : 1.0f;
  if (engine::Transform* cameraRoot = _cameraRoot.Get()) {
    // Two slides never run at once: the one still running jumps to its end, silently.
    if (_slide.IsActive()) _slide.Complete(false);
    _slide = engine::LocalMove(*cameraRoot, setup.Offset * scale, setup.Duration);
    _slide.SetUpdate(engine::TweenUpdate::Independent);
  }
  // The distance grows with the scale but the drop does not: at scale 2 the target sits at (0,
  // -1.5, 20).
  if (engine::Transform* target = _target.Get())
    target->SetLocalPosition(engine::Vector3(0, kTargetDrop, kTargetDistance * scale));
  // Raised last, so listeners already find the new preset, the started slide and the moved target.
  ObserveSetupChanged.Raise(_current);
}

void PlayerCamera::LookInput(const engine::Vector2& input) {
  _yaw += input.x * _sensitivity;
  _pitch = std::clamp(_pitch - input.y * _sensitivity, -kPitchLimit, kPitchLimit);
  // Brings yaw back into one turn: 365 becomes 5, and -10 becomes 350 because the floor of a small
  // negative is -1.
  if (_yaw >= 360.0f || _yaw < 0.0f) _yaw -= 360.0f * std::floor(_yaw / 360.0f);
}

// Turns the rig towards the followed root's facing by the preset's rate, unless the player holds
// the camera still.
void PlayerCamera::FollowRootRotation(float dt) {
  engine::Transform* root = _current.Root.Get();
  if (!root || !_current.FolowTargetRotation) return;
  if (_input && _input->InputPlayerData() && _input->InputPlayerData()->Player().LockCamera().IsPressed()) return;
  // The offset is multiplied on the right, so it turns about the root's own axes.
  const engine::Vector3 euler = engine::QuaternionToEuler(root->rotation() * engine::EulerToQuaternion(_current.RotationOffset));
  // Capped at 1 so a long frame lands on the target facing instead of passing it; speed 5 over 0.1
  // s closes half the gap.
  const float t = std::clamp(_current.FolowTargetRotationSpeed * dt, 0.0f, 1.0f);
  // Takes the short way round: from yaw 350 to 10 the sum is 200, which leaves +20 rather than
  // -340.
  float delta = std::fmod(euler.y - _yaw + 540.0f, 360.0f) - 180.0f;
  _yaw += delta * t;
  if (_current.FolowFullTargetRotation) {
    float pitchDelta = std::fmod(euler.x - _pitch + 540.0f, 360.0f) - 180.0f;
    _pitch = std::clamp(_pitch + pitchDelta * t, -kPitchLimit, kPitchLimit);
  }
}

// After the characters moved this frame: carry the rig to the root, then turn it.
void PlayerCamera::LateUpdate() {
  engine::Transform* rig = _rig.Get();
  if (!rig) return;
  if (engine::Transform* root = _current.Root.Get()) rig->SetPosition(root->position());
  // Unscaled time keeps the turning rate the same when game time is slowed.
  FollowRootRotation(engine::Time::unscaledDeltaTime());
  _mouseLook.Update();
  if (_input && _input->InputPlayerData()) {
    const engine::InputAction& look = _input->InputPlayerData()->Player().Look();
    if (_mouseLook.LetsLook(look)) LookInput(look.ReadValue<engine::Vector2>());
  }
  // Roll is fixed at zero, so the horizon stays level even when the followed root banks.
  rig->SetRotation(engine::EulerToQuaternion(engine::Vector3(_pitch, _yaw, 0)));
  KeepCameraClear();
}

// The boom is cast from the preset's height above the followed root (the root of a character is
// at its feet, inside the floor's reach) to where the camera root puts the camera.
void PlayerCamera::KeepCameraClear() {
  engine::Camera* camera = _camera.Get();
  engine::Transform* cameraRoot = _cameraRoot.Get();
  engine::Transform* rig = _rig.Get();
  if (!camera || !cameraRoot || !rig) return;
  engine::Transform& view = camera->transform();
  if (view.parent() != cameraRoot) return;  // lent out (the sandbox's free camera holds it)
  // Undoes the previous frame's pull-in, so the camera returns to its full distance once the way
  // is clear, and a first-person preset does not inherit the shift.
  view.SetLocalPosition(engine::Vector3(0));
  if (_current.Mode != ObserveMode::TPP) return;
  const engine::Transform* root = _current.Root.Get();
  const float scale = root ? root->lossyScale().x : 1.0f;
  // A negative offset height counts as zero, which keeps the start of the cast from going below
  // the root.
  const engine::Vector3 origin = rig->position() + engine::Vector3(0, std::max(_current.Offset.y * scale, 0.0f), 0);
  const engine::Vector3 boom = cameraRoot->position() - origin;
  const float length = glm::length(boom);
  // A boom this short has no usable direction, and dividing by its length could give invalid
  // numbers.
  if (length < 1e-3f) return;
  const engine::Vector3 direction = boom / length;
  float clear = length;
  // The hit distance is how far the sphere's centre travelled, so a camera placed there keeps the
  // clearance by itself: with a boom of 4 and a wall touched at 2.5, it sits 2.5 from the origin.
  const int count = engine::Physics::SphereCastNonAlloc(origin, kClearance, direction, _boomHits, length,
                                                       engine::Physics::kDefaultRaycastLayers,
                                                       engine::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < count; ++i)
    if (!_boomHits[static_cast<size_t>(i)].rigidbody) {  // nearest first: the first static one holds the boom
      clear = std::min(clear, _boomHits[static_cast<size_t>(i)].distance);
      break;
    }
  // Only the camera moves. The camera root keeps its place, so a running slide and the distance
  // the detector reads from it are not disturbed.
  if (clear < length) view.SetPosition(origin + direction * clear);
}

ENGINE_REGISTER_COMPONENT(PlayerCamera, "bonebox.PlayerCamera")

}  // namespace bonebox
