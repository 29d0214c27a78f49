/*
 * Carries a physics body along with a pressed finger. Activation subscribes to the touch press,
 * whose start casts a ray and stores the body it hits together with its distance. Update then
 * turns the current ray into a wanted velocity, and FixedUpdate writes that velocity to the body.
 * Release and deactivation both end in StopDrag, which also lets go of a caught character.
 */
#include "game/sandbox2d/DragTool.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/InputService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/tools/BodyCarry.h"

namespace bonebox {

void DragTool::Activate() {
  IPlayerInputData* input = _inputService ? _inputService->InputPlayerData() : nullptr;
  // _touchPress doubles as the mark of being subscribed, so a second Activate does not add the
  // callbacks again.
  if (input && !_touchPress) {
    _touchPress = &input->TouchPress();
    _pressed = _touchPress->started.Subscribe([this](const engine::InputAction::CallbackContext&) { StartDrag(); });
    _released = _touchPress->canceled.Subscribe([this](const engine::InputAction::CallbackContext&) { StopDrag(); });
  }
  SandboxTool::Activate();
}

void DragTool::Deactivate() {
  Unsubscribe();
  StopDrag();
  SandboxTool::Deactivate();
}

void DragTool::Unsubscribe() {
  if (!_touchPress) return;
  _touchPress->started.Unsubscribe(_pressed);
  _touchPress->canceled.Unsubscribe(_released);
  _touchPress = nullptr;
}

// Both callbacks capture this component, so they must not outlive it.
void DragTool::OnDestroy() { Unsubscribe(); }

void DragTool::StartDrag() {
  if (!IsActive() || !_inputService || !_inputService->InputPlayerData()) return;
  // A press on a button or panel is the UI's, not a catch of what lies behind it.
  if (engine::EventSystem::Current().IsPointerOverElement(_inputService->InputPlayerData()->TouchPosition())) return;
  const std::optional<engine::Ray> ray = _inputService->GetCurrentTouchRay3D();
  if (!ray) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray->origin(), ray->direction(), hit, kReach, _dragObjectsLayerMask)) return;
  engine::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
  if (!body) return;
  // Any earlier catch ends only once a new body is found; its character has to be released before
  // the handle to it is overwritten below.
  StopDrag();
  _currentCatchedObject = body;
  cameraTouch3D = *ray;
  // Measured to the centre of mass, not to the hit point, because Update steers that centre: if it
  // lies 6 units from the ray's origin, it is carried at 6 times the ray's direction, even if the
  // surface was hit at 5.
  catchDistance = glm::distance(ray->origin(), body->worldCenterOfMass());
  desiredVelocity = engine::Vector3(0);
  InteractableObject* entity = body->GetComponentInParent<InteractableObject>();
  RagdollCharacterController* character = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
  if (!character) return;
  _currentCatchedCharacter = character;
  KeepDownWhileCarried(*character);
}

void DragTool::StopDrag() {
  _currentCatchedObject = nullptr;
  desiredVelocity = engine::Vector3(0);
  if (RagdollCharacterController* character = _currentCatchedCharacter.Get()) ReleaseCarried(*character);
  _currentCatchedCharacter = nullptr;
}

void DragTool::Update() {
  if (!IsActive() || !_inputService) return;
  // When there is no ray this frame the last one stays in use, so a held body keeps heading for
  // the last known point.
  if (const std::optional<engine::Ray> ray = _inputService->GetCurrentTouchRay3D()) cameraTouch3D = *ray;
  engine::Rigidbody* body = _currentCatchedObject.Get();
  if (!body) return;
  // The centre of mass goes to the point on the finger's ray at the catch distance.
  desiredVelocity = CarryVelocity(*body, cameraTouch3D.origin() + cameraTouch3D.direction() * catchDistance, speed);
}

void DragTool::FixedUpdate() {
  if (!IsActive()) return;
  // Written again at each step, which overwrites whatever the step before did to the body's
  // velocity.
  if (engine::Rigidbody* body = _currentCatchedObject.Get()) body->SetVelocity(desiredVelocity);
}

ENGINE_REGISTER_COMPONENT(DragTool, "bonebox.DragTool")

}  // namespace bonebox
