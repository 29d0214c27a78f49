#pragma once
// The player's camera rig. It builds its own objects when it wakes: the rig (carried to the
// followed root each frame and turned by the Look action), the camera root under it (slid to
// each preset's offset) and the look target ahead of the camera; the scene's main camera is
// adopted under the camera root, so every location keeps its own camera settings.
//
// Look is read once per rendered frame (the rig runs in per-frame mode, the only mode in which
// look input turns it); the mouse's share of it only while the cursor is captured. The sensitivity is the player's camera setting (1 to 100) divided by 10,
// applied at once when the setting changes. The pitch stays within 80 degrees of the horizon.
// Looking up from behind swings the camera down under the floor, so a third-person camera slides
// in along its boom to stay clear of the location's static surfaces (floor, walls); bodies that
// move are left out, so a prop passing behind does not jerk the view.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tween/Tween.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/player/camera/MouseLookCapture.h"
#include "game/player/detection/IPlayerView.h"

namespace engine {
class Camera;
}

namespace bonebox {

class InputService;
class GameSettingsService;

class PlayerCamera final : public engine::Component, public IPlayerView {
 public:
  static constexpr float kPitchLimit = 80;
  static constexpr float kTargetDistance = 10;
  static constexpr float kTargetDrop = -1.5f;
  // How far the camera keeps from a static surface behind it (above the near clip plane).
  static constexpr float kClearance = 0.35f;

  engine::Event<const ObserveSetup&> ObserveSetupChanged;

  void Construct(engine::Optional<InputService> input, engine::Optional<GameSettingsService> settings);

  engine::Transform* Root() const { return _rig.Get(); }
  engine::Transform* CameraRoot() const { return _cameraRoot.Get(); }
  // The detector looks along the camera root, whose local z is the camera's distance behind the
  // followed entity.
  engine::Transform* LookRoot() const override { return CameraRoot(); }
  engine::Transform* Target() const { return _target.Get(); }
  // The rendering camera the rig adopted, or none before it started.
  engine::Camera* Camera() const { return _camera.Get(); }
  const ObserveSetup& CurentObserveSetup() const { return _current; }
  float RotationSensitivity() const { return _sensitivity; }
  // Applies a preset: follows its root, slides the camera root to its offset over its duration
  // (completing a slide still running first), places the look target, then tells the listeners.
  void SetObserveSetup(const ObserveSetup& setup);
  // Sets the sensitivity from a camera setting, clamped to 1..100.
  void ApplySensitivitySetting(int setting);
  // Turns the rig by one frame's look input (degrees per unit, times the sensitivity).
  void LookInput(const engine::Vector2& input);
  float Pitch() const { return _pitch; }
  // Whether the mouse turns the camera now (see MouseLookCapture); the player switches it per
  // controlled entity.
  MouseLookCapture& MouseLook() { return _mouseLook; }
  float Yaw() const { return _yaw; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void AdoptMainCamera();
  void FollowRootRotation(float dt);
  void KeepCameraClear();

  InputService* _input = nullptr;
  GameSettingsService* _settings = nullptr;
  engine::Handle<engine::Transform> _rig;
  engine::Handle<engine::Transform> _cameraRoot;
  engine::Handle<engine::Transform> _target;
  engine::Handle<engine::Camera> _camera;
  engine::Tween _slide;
  ObserveSetup _current;
  float _sensitivity = 2.0f;
  float _yaw = 0;
  float _pitch = 0;
  engine::SubscriptionToken _settingsToken;
  MouseLookCapture _mouseLook;
  // The boom's sphere cast each frame; bodies (a passing prop) are skipped, so room for a few.
  std::array<engine::RaycastHit, 16> _boomHits{};
};

}  // namespace bonebox
