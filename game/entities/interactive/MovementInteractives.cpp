/*
 * Moves entities in two ways: RollMovement pushes a rigidbody with forces, while SimpleMovement
 * sets a transform's position directly. Planar input is turned into a 3D direction and passed to
 * the other Move overload.
 */
#include "game/entities/interactive/MovementInteractives.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

// The direction is not normalised, so its length scales the push: length 0.5 with Force 10 gives
// 5. The local flag is ignored.
void RollMovement::Move(const engine::Vector3& direction, bool) {
  if (!_moveableRigidbody || !_moveForceParameters) return;
  _moveableRigidbody->AddForce(direction * _moveForceParameters->Force(), _moveForceParameters->ForceMode());
}

void RollMovement::Move(const engine::Vector2& input) { Move(engine::Vector3(input.x, 0, input.y), false); }

void RollMovement::Jump() {
  if (!_moveableRigidbody || !_jumpParameters) return;
  _moveableRigidbody->AddForce(engine::Vector3(0, 1, 0) * _jumpParameters->Force(), _jumpParameters->ForceMode());
}

void SimpleMovement::Move(const engine::Vector3& direction, bool) {
  if (!_moveTransform) return;
  // Unscaled time keeps the speed independent of the time scale: speed 2 over 0.5 s moves a unit
  // direction by 1.
  _moveTransform->SetPosition(_moveTransform->position() + direction * _speed * engine::Time::unscaledDeltaTime());
}

void SimpleMovement::Move(const engine::Vector2& input) { Move(engine::Vector3(input.x, 0, input.y), false); }

ENGINE_REGISTER_TYPE(RollMovement, "bonebox.RollMovement", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(SimpleMovement, "bonebox.SimpleMovement", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(Appearance, "bonebox.Appearance", IInteractive<IInteractable>)

}  // namespace bonebox
