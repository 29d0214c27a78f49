/*
 * Turns control calls into forces or rotations on the objects a prop names. Each call looks its
 * handles up afresh and does nothing when the one it acts on is missing. Rolling and jumping share
 * one ground test, made at the moment of the call.
 */
#include "game/entities/props/SmallInteractives.h"

#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

// Whatever contact the sender reports counts as ground; no sender means airborne, so no jumps and
// only the air push.
bool PhysicalRollMovement::Grounded() const {
  ICollisionEventsProvider* sender = _collisionSender.Get();
  return sender && sender->IsColliding();
}

void PhysicalRollMovement::Move(const engine::Vector3& direction, bool) {
  engine::Rigidbody* body = _moveableRigidbody.Get();
  // A direction of length 0.5 with force 10 pushes with 5.
  const ForceParameters* push = Grounded() ? _moveForceParameters.get() : _moveInAirForceParameters.get();
  if (body && push) body->AddForce(direction * push->Force(), push->ForceMode());
}

void PhysicalRollMovement::StopMoving() {
  if (engine::Rigidbody* body = _moveableRigidbody.Get()) body->SetVelocity(engine::Vector3(0));
}

void PhysicalRollMovement::Jump() {
  engine::Rigidbody* body = _moveableRigidbody.Get();
  const ForceParameters* jump = _jumpParameters.get();
  if (body && jump && Grounded()) body->AddForce(engine::Vector3(0, 1, 0) * jump->Force(), jump->ForceMode());
}

void SimpleLook::LookAt(const engine::Vector3& point) {
  if (engine::Transform* root = _root.Get()) root->LookAt(point, engine::Vector3(0, 1, 0));
}

void SimplePirceable::Awake() {
  // A parent that is already set is kept; otherwise piercers get this object's own transform.
  if (!_pierceParent) _pierceParent = &transform();
}

ENGINE_REGISTER_TYPE(CustomViewPoint, "bonebox.CustomViewPoint", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(PhysicalRollMovement, "bonebox.PhysicalRollMovement", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(SimpleLook, "bonebox.SimpleLook", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(Sandbox2DController, "bonebox.Sandbox2DController", ::engine::Component, IInteractive<IInteractable>)
ENGINE_REGISTER_COMPONENT(SimplePirceable, "bonebox.SimplePirceable")

}  // namespace bonebox
