#pragma once
// A curve of keyframes evaluated with cubic Hermite segments, optionally with weighted tangents
// (a Bezier whose handles may be longer or shorter than a third of the segment). Outside its keys
// the curve holds the first and last values.
#include <initializer_list>
#include <vector>

namespace engine {

// Bit flags for Keyframe::weightedMode: which of a key's tangents use their weight.
struct WeightedMode {
  static constexpr int None = 0;
  static constexpr int In = 1;
  static constexpr int Out = 2;
  static constexpr int Both = In | Out;
};

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope (value per second) arriving at the key; infinite = step
  float outTangent = 0;  // slope leaving the key; infinite = step
  // Handle lengths as fractions of the neighbouring segment, used only when weightedMode asks;
  // a third is the plain Hermite handle. Clamped to [0, 1] when evaluated.
  float inWeight = 1 / 3.f;
  float outWeight = 1 / 3.f;
  int weightedMode = WeightedMode::None;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time (keys at equal times keep their order); see SetKeys.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // 0 for an empty curve; the first or last value before the first or after the last key.
  // Does not allocate.
  float Evaluate(float time) const;

  // Replaces the keys, sorted by time. Keys whose time is not finite cannot be placed and are
  // dropped; returns how many were, so a loader can report them.
  int SetKeys(std::vector<Keyframe> keys);
  // Inserts in time order; returns the new index, or -1 (curve unchanged) when a key already
  // sits at that time or the time is not finite.
  int AddKey(const Keyframe& key);
  // False when the index is out of range.
  bool RemoveKey(int index);

  const std::vector<Keyframe>& keys() const { return _keys; }
  int length() const { return static_cast<int>(_keys.size()); }

  // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // The same value between t0 and t1.
  static AnimationCurve Constant(float t0, float t1, float value);
  // From (t0, v0) to (t1, v1), starting and ending with zero slope; a single key when t0 == t1.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
