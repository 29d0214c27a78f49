#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {
namespace {

constexpr float kHermiteWeight = 1 / 3.f;

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Cubic(float p0, float p1, float p2, float p3, float u) {
  const float v = 1 - u;
  return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

// The Bezier parameter u at which the time control polygon (0, w0, 1 - w1, 1) reaches s. With
// handle weights in [0, 1] the time is monotonic in u, so Newton's method, kept inside a
// shrinking bracket, always converges.
float SolveBezierTime(float w0, float w1, float s) {
  const float p1 = w0, p2 = 1 - w1;
  float low = 0, high = 1, u = s;
  for (int i = 0; i < 24; ++i) {
    const float error = Cubic(0, p1, p2, 1, u) - s;
    if (std::fabs(error) < 1e-7f) break;
    if (error > 0) high = u; else low = u;
    const float v = 1 - u;
    const float slope = 3 * (v * v * p1 + 2 * v * u * (p2 - p1) + u * u * (1 - p2));
    const float next = slope > 1e-6f ? u - error / slope : -1;
    // A Newton step that leaves the bracket falls back to bisection.
    u = (next > low && next < high) ? next : (low + high) * 0.5f;
  }
  return u;
}

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time) {
  const float dt = k1.time - k0.time;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float s = (time - k0.time) / dt;
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  const bool weightedOut = (k0.weightedMode & WeightedMode::Out) != 0;
  const bool weightedIn = (k1.weightedMode & WeightedMode::In) != 0;
  if (!weightedOut && !weightedIn) {
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value +
           (s3 - s2) * m1;
  }
  // A side that is not weighted keeps the Hermite handle of a third.
  const float w0 = weightedOut ? std::clamp(k0.outWeight, 0.0f, 1.0f) : kHermiteWeight;
  const float w1 = weightedIn ? std::clamp(k1.inWeight, 0.0f, 1.0f) : kHermiteWeight;
  const float u = SolveBezierTime(w0, w1, s);
  return Cubic(k0.value, k0.value + w0 * m0, k1.value - w1 * m1, k1.value, u);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  // Written so that a NaN time reads the first value.
  if (!(time > _keys.front().time)) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // The first key strictly after `time`: its predecessor starts a segment of non-zero length.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  return EvaluateSegment(*std::prev(next), *next, time);
}

int AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  const auto kept = std::remove_if(keys.begin(), keys.end(),
                                   [](const Keyframe& key) { return !std::isfinite(key.time); });
  const int dropped = static_cast<int>(std::distance(kept, keys.end()));
  keys.erase(kept, keys.end());
  std::stable_sort(keys.begin(), keys.end(), EarlierThan);
  _keys = std::move(keys);
  return dropped;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) return -1;
  const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierThan);
  if (at != _keys.end() && at->time == key.time) return -1;
  return static_cast<int>(std::distance(_keys.begin(), _keys.insert(at, key)));
}

bool AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return false;
  _keys.erase(_keys.begin() + index);
  return true;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe{t0, value}, Keyframe{t1, value}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
  return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

}  // namespace engine
