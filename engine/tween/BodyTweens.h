#pragma once
// Tweens of a rigid body's pose. They run in the physics step (update mode Fixed) and move the
// body with MovePosition and MoveRotation, so a kinematic body sweeps to each pose with the
// matching velocity and pushes what it meets, rather than teleporting through it. (On a
// non-kinematic body those calls teleport.) Each targets its body, so it dies with the body and
// `TweenManager::KillAll(body)` stops it.
#include "engine/math/Types.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace engine {

class Rigidbody;

Tween Move(Rigidbody& body, const Vector3& to, float seconds);
// `to` in Euler degrees; Fast turns along the shortest arc, FastBeyond360 through the angles.
Tween Rotate(Rigidbody& body, const Vector3& to, float seconds, RotateMode mode = RotateMode::Fast);

}  // namespace engine
