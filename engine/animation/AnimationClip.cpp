/*
 * Samples key-framed tracks into bone poses and puts freshly loaded clips in order. OnLoaded sorts
 * the keys, and sampling depends on that order because it finds the segment around a time by
 * binary search. BoneTrack::Sample then interpolates each channel inside its segment, and
 * SampleRoot builds on it to give the root's movement since the clip's start.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Euler.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace engine {

namespace {

// Index of the segment [i, i + 1] holding `time`, with the parameter inside it; keys sorted.
template <class K>
int FindSegment(const std::vector<K>& keys, float time, float& u) {
  if (time <= keys.front().time || keys.size() == 1) {
    u = 0;
    return 0;
  }
  // Past the end the last segment is returned with u = 1, so that keys[i + 1] still exists for the
  // caller.
  if (time >= keys.back().time) {
    u = 1;
    return static_cast<int>(keys.size()) - 2;
  }
  // With keys at 0, 0.5 and 1, time 0.6 finds the key at 1, so i = 1 and u = 0.2. Of two keys at
  // the same time the later one starts the segment, which makes a clean jump.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
  const int i = static_cast<int>(it - keys.begin()) - 1;
  const float span = keys[i + 1].time - keys[i].time;
  u = span > 0 ? (time - keys[i].time) / span : 0;
  return i;
}

Vector3 SampleVector(const std::vector<Vector3Key>& keys, float time, Interpolation mode) {
  if (keys.size() == 1) return keys[0].value;
  float u;
  const int i = FindSegment(keys, time, u);
  const Vector3Key& a = keys[i];
  const Vector3Key& b = keys[i + 1];
  if (mode == Interpolation::Linear) return a.value + (b.value - a.value) * u;
  const float span = b.time - a.time;
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  // Tangents are per second while u runs from 0 to 1, hence the span factor: 2 units per second
  // over 0.5 s counts as 1.
  return a.value * h00 + a.outTangent * (h10 * span) + b.value * h01 + b.inTangent * (h11 * span);
}

Quaternion SampleRotation(const std::vector<RotationKey>& keys, float time, Interpolation mode) {
  if (keys.size() == 1) return keys[0].value;
  float u;
  const int i = FindSegment(keys, time, u);
  // Smoothstep flattens the speed at both keys: u = 0.25 becomes 0.156.
  if (mode == Interpolation::Hermite) u = u * u * (3 - 2 * u);
  return glm::slerp(keys[i].value, keys[i + 1].value, u);
}

template <class K>
void SortByTime(std::vector<K>& keys) {
  // Stable, so keys sharing a time keep their file order and a jump keeps its direction.
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

float LastKeyTime(const BoneTrack& t) {
  float last = 0;
  for (const auto& k : t.position) last = std::max(last, k.time);
  for (const auto& k : t.rotation) last = std::max(last, k.time);
  for (const auto& k : t.eulerRotation) last = std::max(last, k.time);
  for (const auto& k : t.scale) last = std::max(last, k.time);
  return last;
}

void SortTrack(BoneTrack& t) {
  SortByTime(t.position);
  SortByTime(t.rotation);
  SortByTime(t.eulerRotation);
  SortByTime(t.scale);
}

}  // namespace

// The empty checks also protect FindSegment, which reads the first key. Quaternion keys win when a
// track has both kinds of rotation.
void BoneTrack::Sample(float time, BonePose& pose) const {
  if (!position.empty()) pose.position = SampleVector(position, time, interpolation);
  if (!rotation.empty()) pose.rotation = SampleRotation(rotation, time, interpolation);
  else if (!eulerRotation.empty()) pose.rotation = EulerToQuaternion(SampleVector(eulerRotation, time, interpolation));
  if (!scale.empty()) pose.scale = SampleVector(scale, time, interpolation);
}

// Both poses start from the defaults, so a channel the root lacks yields no movement. Scale is not
// carried into the result.
BonePose AnimationClip::SampleRoot(float time) const {
  BonePose start, now;
  _root.Sample(0, start);
  _root.Sample(std::clamp(time, 0.0f, _length), now);
  BonePose delta;
  delta.position = now.position - start.position;
  delta.rotation = glm::inverse(start.rotation) * now.rotation;
  return delta;
}

void AnimationClip::OnLoaded() {
  float last = LastKeyTime(_root);
  for (auto& t : _tracks) {
    SortTrack(t);
    last = std::max(last, LastKeyTime(t));
  }
  SortTrack(_root);
  SortByTime(_events);
  // Written as a negation so that NaN is replaced too.
  if (!(_length > 0)) {
    // A clip without a length lasts to its last key; a single pose still needs a span to play.
    _length = last > 0 ? last : 1.0f / 30.0f;
    if (!address().empty() && last <= 0) log::Warning("Animation clip \"" + address() + "\" has no length; using one frame");
  }
}

}  // namespace engine

ENGINE_REGISTER_ASSET(engine::AnimationClip, "engine.AnimationClip")
