#include "engine/tween/BodyTweens.h"

#include "engine/math/Euler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/ValueTweener.h"

namespace engine {
namespace {

// The body is reached through a handle: a sequence may outlive it.
template <class T, class Get, class Set>
Tween BodyTween(Rigidbody& body, Get get, Set set, const T& to, float seconds) {
  Handle<Rigidbody> h(&body);
  Tween tween = TweenManager::Current().Add(std::make_shared<detail::ValueTweener<T>>(
      [h, get, to]() { return h ? get(*h) : to; }, [h, set](T v) { if (h) set(*h, v); }, to, seconds));
  tween.SetTarget(&body).SetUpdate(TweenUpdate::Fixed);
  return tween;
}

}  // namespace

Tween Move(Rigidbody& body, const Vector3& to, float seconds) {
  return BodyTween<Vector3>(body, [](Rigidbody& b) { return b.position(); },
                            [](Rigidbody& b, const Vector3& v) { b.MovePosition(v); }, to, seconds);
}

Tween Rotate(Rigidbody& body, const Vector3& to, float seconds, RotateMode mode) {
  if (mode == RotateMode::Fast)
    return BodyTween<Quaternion>(body, [](Rigidbody& b) { return b.rotation(); },
                                 [](Rigidbody& b, const Quaternion& q) { b.MoveRotation(q); },
                                 EulerToQuaternion(to), seconds);
  return BodyTween<Vector3>(body, [](Rigidbody& b) { return QuaternionToEuler(b.rotation()); },
                            [](Rigidbody& b, const Vector3& e) { b.MoveRotation(EulerToQuaternion(e)); }, to,
                            seconds);
}

}  // namespace engine
