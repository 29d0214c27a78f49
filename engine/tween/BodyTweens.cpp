/*
 * Tweens a rigid body's position or rotation by pairing a getter with a setter that goes through
 * the body's own move calls. Both functions pass through BodyTween, which puts the tween on the
 * fixed update.
 */
#include "engine/tween/BodyTweens.h"

#include "engine/math/Euler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/HandleTween.h"

namespace engine {
namespace {

// Kinematic moves belong in the physics step.
template <class T, class Get, class Set>
Tween BodyTween(Rigidbody& body, Get get, Set set, const T& to, float seconds) {
  return detail::HandleTween<T>(body, get, set, to, seconds).SetUpdate(TweenUpdate::Fixed);
}

}  // namespace

Tween Move(Rigidbody& body, const Vector3& to, float seconds) {
  return BodyTween<Vector3>(body, [](Rigidbody& b) { return b.position(); },
                            [](Rigidbody& b, const Vector3& v) { b.MovePosition(v); }, to, seconds);
}

Tween Rotate(Rigidbody& body, const Vector3& to, float seconds, RotateMode mode) {
  // For a turn from yaw 0 to 450, Fast aims at the quaternion for 450, the same orientation as 90,
  // so the extra full turn is lost. The other mode blends the angles themselves and keeps it.
  if (mode == RotateMode::Fast)
    return BodyTween<Quaternion>(body, [](Rigidbody& b) { return b.rotation(); },
                                 [](Rigidbody& b, const Quaternion& q) { b.MoveRotation(q); },
                                 EulerToQuaternion(to), seconds);
  return BodyTween<Vector3>(body, [](Rigidbody& b) { return QuaternionToEuler(b.rotation()); },
                            [](Rigidbody& b, const Vector3& e) { b.MoveRotation(EulerToQuaternion(e)); }, to,
                            seconds);
}

}  // namespace engine
