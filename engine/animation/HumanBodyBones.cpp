/*
 * Holds the text names of the humanoid bones and offers them in two forms. One constant array,
 * indexed by the enum's value, feeds both the direct lookup and the value-name pairs that
 * NamedEnumCodec searches when it reads or writes a bone.
 */
#include "engine/animation/HumanBodyBones.h"

namespace engine {

namespace {
// The position is the enum value, so both lists must change together: index 7 is Spine and index
// 54 is UpperChest. An entry left out of the middle would shift each later name and leave a null
// at the end.
constexpr const char* kBoneNames[kHumanBoneCount] = {
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine", "Chest",
    "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm",
    "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw", "LeftThumbProximal",
    "LeftThumbIntermediate", "LeftThumbDistal", "LeftIndexProximal", "LeftIndexIntermediate", "LeftIndexDistal",
    "LeftMiddleProximal", "LeftMiddleIntermediate", "LeftMiddleDistal", "LeftRingProximal", "LeftRingIntermediate",
    "LeftRingDistal", "LeftLittleProximal", "LeftLittleIntermediate", "LeftLittleDistal", "RightThumbProximal",
    "RightThumbIntermediate", "RightThumbDistal", "RightIndexProximal", "RightIndexIntermediate", "RightIndexDistal",
    "RightMiddleProximal", "RightMiddleIntermediate", "RightMiddleDistal", "RightRingProximal",
    "RightRingIntermediate", "RightRingDistal", "RightLittleProximal", "RightLittleIntermediate", "RightLittleDistal",
    "UpperChest"};

std::array<std::pair<HumanBodyBones, const char*>, kHumanBoneCount> MakeNames() {
  std::array<std::pair<HumanBodyBones, const char*>, kHumanBoneCount> out{};
  for (int i = 0; i < kHumanBoneCount; ++i) out[i] = {static_cast<HumanBodyBones>(i), kBoneNames[i]};
  return out;
}
}  // namespace

const std::array<std::pair<HumanBodyBones, const char*>, kHumanBoneCount> EnumNames<HumanBodyBones>::kNames = MakeNames();

// Gives an empty view for LastBone and for values cast from outside the range.
std::string_view HumanBoneName(HumanBodyBones bone) {
  const int i = static_cast<int>(bone);
  return i >= 0 && i < kHumanBoneCount ? kBoneNames[i] : std::string_view();
}

}  // namespace engine
