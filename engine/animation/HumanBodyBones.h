#pragma once
// The humanoid bones a character's code may ask an animator for, in their fixed order 0..54.
// An avatar maps them to the skeleton's own bone names.
#include <array>
#include <string_view>

#include "engine/animation/NamedEnumCodec.h"

namespace engine {

enum class HumanBodyBones {
  Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, Spine, Chest, Neck, Head,
  LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm, LeftHand, RightHand,
  LeftToes, RightToes, LeftEye, RightEye, Jaw,
  LeftThumbProximal, LeftThumbIntermediate, LeftThumbDistal, LeftIndexProximal, LeftIndexIntermediate,
  LeftIndexDistal, LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal, LeftRingProximal,
  LeftRingIntermediate, LeftRingDistal, LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal,
  RightThumbProximal, RightThumbIntermediate, RightThumbDistal, RightIndexProximal, RightIndexIntermediate,
  RightIndexDistal, RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal, RightRingProximal,
  RightRingIntermediate, RightRingDistal, RightLittleProximal, RightLittleIntermediate, RightLittleDistal,
  UpperChest,
  LastBone
};

constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

// The bone's name in files ("LeftUpperLeg").
std::string_view HumanBoneName(HumanBodyBones bone);

template <>
struct EnumNames<HumanBodyBones> {
  static const std::array<std::pair<HumanBodyBones, const char*>, kHumanBoneCount> kNames;
};
template <>
struct FieldCodec<HumanBodyBones> : NamedEnumCodec<HumanBodyBones> {};

}  // namespace engine
