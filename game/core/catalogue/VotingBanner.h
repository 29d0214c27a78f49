#pragma once
// The pair of catalogue things put to the community vote.
#include "engine/core/Asset.h"
#include "engine/serialization/FieldCodec.h"
#include "game/core/catalogue/ResourceEntity.h"

namespace bonebox {

class VotingBanner : public engine::Asset {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("FirstEntity", &VotingBanner::FirstEntity);
    f.Field("SecondEntity", &VotingBanner::SecondEntity);
  }

  engine::AssetRef<ResourceEntity> FirstEntity;
  engine::AssetRef<ResourceEntity> SecondEntity;
};

}  // namespace bonebox
