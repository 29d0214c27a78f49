#pragma once
// What the player sees and steers in the sandbox mode. While the player is bound to the sandbox
// camera, the scene's main camera sits on the sandbox camera's root (and goes back where it was,
// under the player's camera rig, when the mode ends), and the player flies that root: the move
// action along the view, lift and lower straight up and down, and the look action turns it while
// the right mouse button is held (a free mouse is for the sandbox window's buttons). Touch screens
// turn it through Turn, fed by a touch pad of the sandbox window.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/di/Dependencies.h"
#include "engine/math/Types.h"

namespace bonebox {

class InputService;
class Sandbox;

class SandboxCameraView : public engine::Component {
 public:
  // Degrees per unit of look input.
  static constexpr float kTurnRate = 2.0f;
  static constexpr float kPitchLimit = 85.0f;

  void Construct(engine::Optional<InputService> input) { _input = input; }

  // Turns the sandbox camera by one look input (x: yaw, y: pitch).
  void Turn(const engine::Vector2& input);
  // Whether the main camera is on the sandbox camera now.
  bool HoldsMainCamera() const { return _holding; }

  void LateUpdate() override;
  void OnDisable() override { GiveBackMainCamera(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_sandbox", &SandboxCameraView::_sandbox);
    f.Field("_speed", &SandboxCameraView::_speed);
  }

 private:
  void TakeMainCamera(engine::Transform& root);
  void GiveBackMainCamera();
  void Fly(engine::Transform& root, float dt);

  engine::Handle<Sandbox> _sandbox;
  float _speed = 8.0f;  // metres per second at full input
  InputService* _input = nullptr;

  bool _holding = false;
  engine::Handle<engine::Transform> _camera;
  engine::Handle<engine::Transform> _cameraParent;
  engine::Vector3 _cameraLocalPosition{0};
  engine::Quaternion _cameraLocalRotation{1, 0, 0, 0};
};

}  // namespace bonebox
