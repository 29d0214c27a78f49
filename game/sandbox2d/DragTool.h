#pragma once
// The flat sandbox's default tool: a press of the finger catches the body under it and, while
// held, every physics step gives that body the velocity that carries its centre of mass to the
// point under the finger at the catch distance (the error times `speed`), the way the 3D move
// tool carries (BodyCarry). A caught character is knocked off balance and kept down until it is
// let go. Releasing the finger, switching the tool off, or the body going, lets go. A press on
// the UI catches nothing behind it.
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/input/InputAction.h"
#include "engine/math/Ray.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "game/sandbox/mode/SandboxTool.h"

namespace bonebox {

class InputService;
class RagdollCharacterController;

class DragTool : public SandboxTool {
 public:
  void Construct(engine::Optional<InputService> inputService) { _inputService = inputService; }

  void Activate() override;
  void Deactivate() override;
  bool HasDragObject() const { return _currentCatchedObject.Get() != nullptr; }
  engine::Rigidbody* CatchedObject() const { return _currentCatchedObject.Get(); }
  RagdollCharacterController* CatchedCharacter() const { return _currentCatchedCharacter.Get(); }
  const engine::Vector3& DesiredVelocity() const { return desiredVelocity; }

  // What a press and a release of the finger do (public for the tests and the session steps).
  void StartDrag();
  void StopDrag();

  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  float speed = 20;

  template <class L>
  static void DeclareFields(L& f) {
    SandboxTool::DeclareFields(f);
    f.Field("_dragObjectsLayerMask", &DragTool::_dragObjectsLayerMask);
    f.Field("speed", &DragTool::speed);
  }

 private:
  void Unsubscribe();

  int _dragObjectsLayerMask = -1;
  engine::Handle<engine::Rigidbody> _currentCatchedObject;
  engine::Handle<RagdollCharacterController> _currentCatchedCharacter;
  float catchDistance = 0;
  engine::Ray cameraTouch3D;
  engine::Vector3 desiredVelocity{0};

  InputService* _inputService = nullptr;
  engine::InputAction* _touchPress = nullptr;
  engine::SubscriptionToken _pressed;
  engine::SubscriptionToken _released;
};

}  // namespace bonebox
