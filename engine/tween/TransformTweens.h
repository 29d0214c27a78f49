#pragma once
// Tweens of a transform's position, rotation and scale, plus punch and shake. Each targets its
// transform, so it dies with the transform's object and `TweenManager::KillAll(transform)` stops it.
#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
  Fast,           // along the shortest arc to the final orientation
  FastBeyond360,  // interpolates the Euler angles, so 360 about Z is a full turn
};

Tween Move(Transform& transform, const Vector3& to, float seconds);
Tween LocalMove(Transform& transform, const Vector3& to, float seconds);
// `to` in Euler degrees.
Tween Rotate(Transform& transform, const Vector3& to, float seconds, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, const Vector3& to, float seconds, RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform& transform, const Quaternion& to, float seconds);
Tween LocalRotateQuaternion(Transform& transform, const Quaternion& to, float seconds);
Tween Scale(Transform& transform, const Vector3& to, float seconds);

// Kicks the local scale by `punch` and springs back to the start. `vibrato` adds back-and-forth
// swings (0: a single out-and-back); `elasticity` (0..1) is how far each swing goes past the
// start, relative to the outward one.
Tween PunchScale(Transform& transform, const Vector3& punch, float seconds, int vibrato = 10,
                 float elasticity = 1);
// Jitters the local position around its start, `vibrato` moves per second, each turning up to
// `randomness` degrees from the way back; ends at the start. `fadeOut` shrinks the moves.
Tween ShakePosition(Transform& transform, float seconds = 1, const Vector3& strength = Vector3(1),
                    int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = false);

}  // namespace engine
