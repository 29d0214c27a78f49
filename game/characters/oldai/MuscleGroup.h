#pragma once
// A named set of the light puppet's muscles and how strongly the older kit's ActiveRagdoll holds
// them: pin weight, muscle weight and damper, each a multiplier of the ragdoll's current strength.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialization/FieldCodec.h"

namespace bonebox::ai::physics {

struct MuscleGroup {
  std::string GroupName;
  std::vector<int32_t> MuscleIds;  // indices into the light puppet's muscles
  float PinMultiplier = 1;
  float MuscleWeightMultiplier = 1;
  float MuscleDumperMultiplier = 1;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("GroupName", &MuscleGroup::GroupName);
    f.Field("MuscleIds", &MuscleGroup::MuscleIds);
    f.Field("PinMultiplier", &MuscleGroup::PinMultiplier);
    f.Field("MuscleWeightMultiplier", &MuscleGroup::MuscleWeightMultiplier);
    f.Field("MuscleDumperMultiplier", &MuscleGroup::MuscleDumperMultiplier);
  }
};

}  // namespace bonebox::ai::physics
