/*
 * Turns push requests into random physics forces on one body and reports each push through Pushed.
 */
#include "game/combat/helpers/PhysicalAnimator.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void PhysicalAnimator::Push() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (body) {
    const engine::Vector3 forward = _direction ? _direction->forward() : body->transform().forward();
    body->AddForce(forward * _random.Range(_linearForceMin, _linearForceMax), _forceMode);
    // Each axis is drawn separately: a minimum of (-1, 0, 0) and a maximum of (1, 0, 0) twist
    // about x alone.
    const engine::Vector3 torque(_random.Range(_angularForceMin.x, _angularForceMax.x),
                                 _random.Range(_angularForceMin.y, _angularForceMax.y),
                                 _random.Range(_angularForceMin.z, _angularForceMax.z));
    body->AddRelativeTorque(torque, _forceMode);
  }
  // Raised even when there is no body, so listeners still react.
  Pushed.Raise();
}

void PhysicalAnimator::Pulse() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  body->AddRelativeForce(_customPulsePosition, engine::ForceMode::Force);
  body->AddRelativeTorque(_customPulseRotation, engine::ForceMode::Force);
}

engine::Sequence PhysicalAnimator::AutoPush() {
  for (;;) {
    co_await engine::WaitForSeconds(_random.Range(_pushPeriod.x, _pushPeriod.y));
    Push();
  }
}

void PhysicalAnimator::StartAutoPush() {
  // Stopping first keeps one loop at most: overwriting a live handle would leave the old loop
  // pushing with nothing left to stop it.
  StopAutoPush();
  _autopushingRoutine = StartSequence(AutoPush());
}

void PhysicalAnimator::StopAutoPush() {
  if (_autopushingRoutine) StopSequence(_autopushingRoutine);
  _autopushingRoutine = {};
}

ENGINE_REGISTER_COMPONENT(PhysicalAnimator, "bonebox.PhysicalAnimator")

}  // namespace bonebox
