/*
 * Builds the tweens that move, turn and scale a transform. The plain ones hand a getter and setter
 * pair to HandleTween, while punch and shake have tweeners of their own that go to the current
 * manager with the transform as target. Both of those read the start value once in Startup, and
 * Apply then works out the pose from that value and the loop progress alone. Apply can therefore
 * be called for times in any order, as a sequence does, without errors adding up.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/tween/HandleTween.h"

namespace engine {
namespace {

// The tween dies with its transform; the tweeners below reach it through a handle, as a sequence
// may outlive it.
Tween Targeted(Transform& transform, std::shared_ptr<detail::TweenCore> core) {
  Tween tween = TweenManager::Current().Add(std::move(core));
  // Add records no target, so without this step KillAll for the transform would not find the
  // tween.
  tween.SetTarget(&transform);
  return tween;
}

class PunchTweener final : public detail::TweenCore {
 public:
  // A negative vibrato counts as 0, so there is at least one half-wave; vibrato 10 gives 11 of
  // them over the loop.
  PunchTweener(Handle<Transform> transform, const Vector3& punch, float seconds, int vibrato, float elasticity)
      : _transform(transform), _punch(punch), _swings(1 + std::max(0, vibrato)),
        _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
    duration = std::max(0.0f, seconds);
    ease = Ease::Linear;  // the swings are the motion curve
  }

 protected:
  void Startup() override {
    if (Transform* t = _transform.Get()) _from = t->localScale();
  }
  void Apply(int loop, float position, bool) override {
    Transform* t = _transform.Get();
    if (!t) return;
    // The loop number only sets the direction of a yoyo here, so incremental loops repeat the same
    // punch instead of adding to the scale.
    const float p = EvaluateEase(ease, LoopProgress(loop, position));
    // Half-waves of decaying amplitude; the backward ones are scaled by the elasticity.
    float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(_swings) * p) * (1 - p);
    // With two half-waves and elasticity 0.5, p = 0.25 gives 1 * 0.75 = 0.75 outward, and p = 0.75
    // gives -1 * 0.25 = -0.25, reduced to -0.125.
    if (wave < 0) wave *= _elasticity;
    // Added to the captured scale, not the current one. At p = 1 the decay factor is 0, so the
    // scale lands on its start whatever the sine's rounding.
    t->SetLocalScale(_from + _punch * wave);
  }

 private:
  Handle<Transform> _transform;
  Vector3 _punch;
  int _swings;
  float _elasticity;
  Vector3 _from{1};
};

class ShakeTweener final : public detail::TweenCore {
 public:
  ShakeTweener(Handle<Transform> transform, float seconds, const Vector3& strength, int vibrato,
               float randomness, bool snapping, bool fadeOut)
      : _transform(transform), _strength(strength), _vibrato(std::max(1, vibrato)),
        _randomness(std::clamp(randomness, 0.0f, 180.0f)), _snapping(snapping), _fadeOut(fadeOut) {
    duration = std::max(0.0f, seconds);
    ease = Ease::Linear;
  }

 protected:
  // Lays out a path of offsets that begins and ends at zero, with moves - 1 random points between.
  // Vibrato 10 over one second gives 10 moves: 9 random points, 11 offsets in all. Even a zero
  // duration yields 2 moves, so Apply has segments to walk.
  void Startup() override {
    if (Transform* t = _transform.Get()) _from = t->localPosition();
    // The offsets are drawn once, so the shake replays the same way when looped or rewound.
    const int moves = std::max(2, static_cast<int>(std::round(static_cast<float>(_vibrato) * duration)));
    Random& random = GlobalRandom();
    _offsets.assign(1, Vector3(0));
    Vector3 direction = random.OnUnitSphere();
    for (int i = 0; i < moves - 1; ++i) {
      // Roughly back the way it came, turned by up to `randomness` degrees.
      Vector3 axis = glm::cross(direction, random.OnUnitSphere());
      // A random vector nearly parallel to the direction gives a cross product close to zero,
      // which is no usable rotation axis, so a fixed vector takes its place.
      if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(direction, Vector3(0, 1, 0.5f));
      // The direction is negated before it is turned, so a randomness of 0 swings back and forth
      // along one line.
      direction = math::AngleAxis(random.Range(-_randomness, _randomness), axis) * -direction;
      // With 10 moves the fade runs from 1 at the first point down to 0.2 at the ninth; the
      // closing zero offset completes it.
      const float fade = _fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(moves) : 1;
      // The strength multiplies per axis, so a zero component keeps the shake off that axis.
      Vector3 offset = direction * _strength * fade;
      if (_snapping) offset = glm::round(offset);
      _offsets.push_back(offset);
    }
    _offsets.push_back(Vector3(0));
  }
  void Apply(int loop, float position, bool) override {
    Transform* t = _transform.Get();
    // Below two offsets there is no segment, and the unsigned size() - 2 further down would wrap
    // around.
    if (!t || _offsets.size() < 2) return;
    // An ease that overshoots would otherwise give an index outside the path, or turn a negative
    // float into size_t.
    const float p = std::clamp(EvaluateEase(ease, LoopProgress(loop, position)), 0.0f, 1.0f);
    const float segments = static_cast<float>(_offsets.size() - 1);
    // With 11 offsets, p = 0.37 gives 3.7, so segment 3 at local 0.7. At p = 1 the index 10 is
    // capped to 9 and local becomes 1, which reads the last offset without running past it.
    const size_t i = std::min(static_cast<size_t>(p * segments), _offsets.size() - 2);
    const float local = p * segments - static_cast<float>(i);
    Vector3 offset = math::LerpUnclamped(_offsets[i], _offsets[i + 1], local);
    // The stored offsets are already whole, but blending two of them gives fractions again.
    if (_snapping) offset = glm::round(offset);
    t->SetLocalPosition(_from + offset);
  }

 private:
  Handle<Transform> _transform;
  Vector3 _strength;
  int _vibrato;
  float _randomness;
  bool _snapping;
  bool _fadeOut;
  Vector3 _from{0};
  std::vector<Vector3> _offsets;
};

}  // namespace

Tween Move(Transform& transform, const Vector3& to, float seconds) {
  return detail::HandleTween<Vector3>(transform, [](Transform& t) { return t.position(); },
                      [](Transform& t, const Vector3& v) { t.SetPosition(v); }, to, seconds);
}

Tween LocalMove(Transform& transform, const Vector3& to, float seconds) {
  return detail::HandleTween<Vector3>(transform, [](Transform& t) { return t.localPosition(); },
                      [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }, to, seconds);
}

Tween Rotate(Transform& transform, const Vector3& to, float seconds, RotateMode mode) {
  // A quaternion cannot hold full turns: 360 degrees about Z becomes the same orientation as 0, so
  // this mode would not spin for it.
  if (mode == RotateMode::Fast) return RotateQuaternion(transform, EulerToQuaternion(to), seconds);
  return detail::HandleTween<Vector3>(transform, [](Transform& t) { return t.eulerAngles(); },
                      [](Transform& t, const Vector3& v) { t.SetEulerAngles(v); }, to, seconds);
}

Tween LocalRotate(Transform& transform, const Vector3& to, float seconds, RotateMode mode) {
  if (mode == RotateMode::Fast) return LocalRotateQuaternion(transform, EulerToQuaternion(to), seconds);
  // The start is read as Euler angles too, so each angle runs by itself from its current value to
  // the given one and may cover more than a full turn.
  return detail::HandleTween<Vector3>(transform, [](Transform& t) { return t.localEulerAngles(); },
                      [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); }, to, seconds);
}

Tween RotateQuaternion(Transform& transform, const Quaternion& to, float seconds) {
  return detail::HandleTween<Quaternion>(transform, [](Transform& t) { return t.rotation(); },
                                         [](Transform& t, const Quaternion& q) { t.SetRotation(q); }, to, seconds);
}

Tween LocalRotateQuaternion(Transform& transform, const Quaternion& to, float seconds) {
  return detail::HandleTween<Quaternion>(transform, [](Transform& t) { return t.localRotation(); },
                                         [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }, to,
                                         seconds);
}

Tween Scale(Transform& transform, const Vector3& to, float seconds) {
  return detail::HandleTween<Vector3>(transform, [](Transform& t) { return t.localScale(); },
                      [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }, to, seconds);
}

// Here vibrato is a total for the whole loop, so a longer punch swings more slowly. In
// ShakePosition it is a rate, so a longer shake makes more moves.
Tween PunchScale(Transform& transform, const Vector3& punch, float seconds, int vibrato, float elasticity) {
  return Targeted(transform, std::make_shared<PunchTweener>(&transform, punch, seconds, vibrato, elasticity));
}

Tween ShakePosition(Transform& transform, float seconds, const Vector3& strength, int vibrato,
                    float randomness, bool snapping, bool fadeOut) {
  return Targeted(transform, std::make_shared<ShakeTweener>(&transform, seconds, strength, vibrato,
                                                            randomness, snapping, fadeOut));
}

}  // namespace engine
