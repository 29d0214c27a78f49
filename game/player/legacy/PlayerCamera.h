#pragma once
// The older rig's follow camera. After each frame it moves to its target (the first-person
// target in first-person mode, the third-person one otherwise) and turns: by the Look action
// (free look: while LockCamera is held, or always when `_lookAtObservePoint` is off), the
// third-person target turning with the yaw, or else towards the followed entity's facing with
// `AdditionalAngle` mixed in upwards. Pitch stays within 89 degrees up or down.
//
// Look deltas are divided by the time scale, so slow motion does not slow the view down; while
// the game is paused (time scale 0) they are taken as they come, so the view stays finite and
// still answers the mouse.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/di/Dependencies.h"
#include "engine/math/Types.h"
#include "game/player/camera/MouseLookCapture.h"
#include "game/player/detection/IPlayerView.h"

namespace bonebox {
class GameSettingsService;
class InputService;
}  // namespace bonebox

namespace bonebox::legacy {

class PlayerCamera final : public engine::Component, public IPlayerView {
 public:
  float PositionFolowForce = 5;
  float RotationFolowForce = 5;
  float RotationFppModeFolowForce = 10;
  bool FPPmode = false;
  float AdditionalAngle = 45;
  float xRotation = 0;
  float yRotation = 0;

  void Construct(engine::Optional<GameSettingsService> gameSettingsService, engine::Optional<InputService> inputService);
  void Init(engine::Transform* TPPposition, engine::Transform* FPPposition);
  // The child that carries the camera now drawing (the arm behind the follow camera in third
  // person, the camera itself at the eyes in first), or the follow camera itself without one.
  engine::Transform* LookRoot() const override;
  void Dispose() {}

  // Brings an angle into 0..360 and keeps it within `to` above 0 or `from` below 360.
  static float ClampAngle(float angle, float from, float to);
  // The look deltas of one frame's input, in degrees: the sensitivity over 10, divided by the
  // time scale when time runs.
  engine::Vector2 LookDeltas(const engine::Vector2& lookInput, float timeScale) const;
  // One after-frame step with the given input, for the engine's call and for tests.
  void Follow(const engine::Vector2& lookInput, bool lockPressed, float timeScale, float deltaTime);

  void SetLookAtObservePoint(bool on) { _lookAtObservePoint = on; }
  bool LookAtObservePoint() const { return _lookAtObservePoint; }
  engine::Transform* TPPTarget() const { return _tppTarget.Get(); }
  engine::Transform* FPPTarget() const { return _fppTarget.Get(); }
  float SensetivityHorizontal() const { return _sensetivityHorizontal; }
  void ApplySensitivitySetting(int setting);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("PositionFolowForce", &PlayerCamera::PositionFolowForce);
    f.Field("RotationFolowForce", &PlayerCamera::RotationFolowForce);
    f.Field("RotationFppModeFolowForce", &PlayerCamera::RotationFppModeFolowForce);
    f.Field("_stopAngles", &PlayerCamera::_stopAngles);
    f.Field("AdditionalAngle", &PlayerCamera::AdditionalAngle);
    f.Field("_tppTarget", &PlayerCamera::_tppTarget);
    f.Field("_fppTarget", &PlayerCamera::_fppTarget);
    f.Field("_lookAtObservePoint", &PlayerCamera::_lookAtObservePoint);
  }

 private:
  void ReadSensitivity();
  void FreeLook(float horizontal, float vertical);
  void TurnToObserveDirection(float deltaTime);

  float _sensetivityHorizontal = 1;
  float _sensetivityVertical = 1;
  engine::Vector2 _stopAngles{0};
  engine::Handle<engine::Transform> _tppTarget;
  engine::Handle<engine::Transform> _fppTarget;
  bool _lookAtObservePoint = false;
  GameSettingsService* _gameSettingsService = nullptr;
  InputService* _inputService = nullptr;
  bool pressed = false;
  engine::Vector2 input{0};
  bool _sensitivityRead = false;
  engine::SubscriptionToken _settingsToken;
  // On a desktop the mouse turns this camera only while the cursor is captured, as the current
  // rig's camera does: it also clicks the HUD.
  MouseLookCapture _mouseLook;
};

}  // namespace bonebox::legacy
