#pragma once
// A wardrobe entry: the skin that the wardrobe puts on the player character.
#include "game/core/catalogue/ResourceEntity.h"

namespace bonebox {

class CharacterSkin : public ResourceEntity {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    ResourceEntity::DeclareFields(f);
    f.Field("SkinID", &CharacterSkin::SkinID);
  }

  bonebox::SkinID SkinID = bonebox::SkinID::Player;
};

}  // namespace bonebox
