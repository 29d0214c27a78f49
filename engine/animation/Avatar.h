#pragma once
// Which skeleton bone plays each humanoid part: {"$type": "engine.Avatar", "bones":
// [{"human": "Hips", "bone": "pelvis"}, ...]}. Bones are found by name under the animator's object.
#include <array>
#include <string>
#include <vector>

#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Asset.h"

namespace engine {

struct HumanBoneMapping {
  HumanBodyBones human = HumanBodyBones::Hips;
  std::string bone;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("human", &HumanBoneMapping::human);
    f.Field("bone", &HumanBoneMapping::bone);
  }
};

class Avatar : public Asset {
 public:
  // The skeleton's name for a humanoid bone, or empty when the avatar does not map it.
  const std::string& BoneName(HumanBodyBones bone) const;
  void Map(HumanBodyBones human, std::string bone);

  void OnLoaded() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("bones", &Avatar::_bones);
  }

 private:
  std::vector<HumanBoneMapping> _bones;
  std::array<std::string, kHumanBoneCount> _byHuman;
};

}  // namespace engine
