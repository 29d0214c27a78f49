#pragma once
// A key-framed clip: per-bone position, rotation and scale tracks, an optional root-motion track,
// a length, a loop flag and string events at times. Loaded as a data asset:
//
//   {"$type": "engine.AnimationClip", "length": 1.0, "loop": true,
//    "tracks": [{"bone": "LeftUpLeg", "interpolation": "Hermite",
//                "rotation": [{"time": 0, "value": {"euler": [30, 0, 0]}}, {"time": 0.5, "value": [0, 0, 0, 1]}],
//                "eulerRotation": [...], "position": [{"time": 0, "value": [0, 1, 0]}]}],
//    "root": {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 1.4]}]},
//    "events": [{"time": 0.25, "string": "ID_STEP"}]}
//
// "rotation" keys are quaternions (or {"euler": [...]}) and interpolate by slerp; "eulerRotation"
// keys are degrees interpolated per component, for turns past 180 degrees within one segment.
#include <array>
#include <string>
#include <vector>

#include "engine/animation/NamedEnumCodec.h"
#include "engine/core/Asset.h"
#include "engine/math/Types.h"

namespace engine {

enum class Interpolation { Linear, Hermite };
template <>
struct EnumNames<Interpolation> {
  static constexpr std::array<std::pair<Interpolation, const char*>, 2> kNames{
      {{Interpolation::Linear, "Linear"}, {Interpolation::Hermite, "Hermite"}}};
};
template <>
struct FieldCodec<Interpolation> : NamedEnumCodec<Interpolation> {};

// A vector key; tangents (value per second) are used by Hermite tracks only.
struct Vector3Key {
  float time = 0;
  Vector3 value{0.0f};
  Vector3 inTangent{0.0f};
  Vector3 outTangent{0.0f};
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("time", &Vector3Key::time);
    f.Field("value", &Vector3Key::value);
    f.Field("inTangent", &Vector3Key::inTangent);
    f.Field("outTangent", &Vector3Key::outTangent);
  }
};

// A rotation key; Hermite tracks ease in and out of each key (zero angular tangents).
struct RotationKey {
  float time = 0;
  Quaternion value{1.0f, 0.0f, 0.0f, 0.0f};
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("time", &RotationKey::time);
    f.Field("value", &RotationKey::value);
  }
};

struct BonePose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};
};

struct BoneTrack {
  std::string bone;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Vector3Key> position;
  std::vector<RotationKey> rotation;
  std::vector<Vector3Key> eulerRotation;
  std::vector<Vector3Key> scale;

  // Overwrites the channels this track has; leaves the others as they are. Does not allocate.
  void Sample(float time, BonePose& pose) const;
  bool HasPosition() const { return !position.empty(); }
  bool HasRotation() const { return !rotation.empty() || !eulerRotation.empty(); }
  bool HasScale() const { return !scale.empty(); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("bone", &BoneTrack::bone);
    f.Field("interpolation", &BoneTrack::interpolation);
    f.Field("position", &BoneTrack::position);
    f.Field("rotation", &BoneTrack::rotation);
    f.Field("eulerRotation", &BoneTrack::eulerRotation);
    f.Field("scale", &BoneTrack::scale);
  }
};

struct AnimationEventKey {
  float time = 0;
  std::string stringParameter;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("time", &AnimationEventKey::time);
    f.Field("string", &AnimationEventKey::stringParameter);
  }
};

class AnimationClip : public Asset {
 public:
  float length() const { return _length; }
  bool loop() const { return _loop; }
  const std::vector<BoneTrack>& tracks() const { return _tracks; }
  const std::vector<AnimationEventKey>& events() const { return _events; }
  bool hasRootMotion() const { return _root.HasPosition() || _root.HasRotation(); }
  // The root's pose at `time` (seconds, clamped to the clip), relative to its pose at 0.
  BonePose SampleRoot(float time) const;

  // For clips built in code (tests, tools); files go through the loader.
  void SetLength(float seconds) { _length = seconds; }
  void SetLoop(bool loop) { _loop = loop; }
  std::vector<BoneTrack>& mutableTracks() { return _tracks; }
  std::vector<AnimationEventKey>& mutableEvents() { return _events; }
  BoneTrack& mutableRoot() { return _root; }

  // Sorts keys and events by time and fixes a missing or non-positive length.
  void OnLoaded() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("length", &AnimationClip::_length);
    f.Field("loop", &AnimationClip::_loop);
    f.Field("tracks", &AnimationClip::_tracks);
    f.Field("root", &AnimationClip::_root);
    f.Field("events", &AnimationClip::_events);
  }

 private:
  float _length = 0;
  bool _loop = false;
  std::vector<BoneTrack> _tracks;
  BoneTrack _root;
  std::vector<AnimationEventKey> _events;
};

}  // namespace engine
