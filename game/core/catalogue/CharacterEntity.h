#pragma once
// A character of the catalogue: what the factory applies when it creates one.
#include <string>
#include <vector>

#include "engine/serialization/FieldCodec.h"
#include "game/core/catalogue/ResourceEntity.h"

namespace bonebox {

class CharacterEntity : public ResourceEntity {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    ResourceEntity::DeclareFields(f);
    f.Field("SkinID", &CharacterEntity::SkinID);
    f.Field("CustomAnimator", &CharacterEntity::CustomAnimator);
    f.Field("ItemInHand", &CharacterEntity::ItemInHand);
    f.Field("AIBehaviour", &CharacterEntity::AIBehaviour);
    f.Field("TargetTags", &CharacterEntity::TargetTags);
    f.Field("AllowedDetectTags", &CharacterEntity::AllowedDetectTags);
    f.Field("CanInteract", &CharacterEntity::CanInteract);
    f.Field("CanGrab", &CharacterEntity::CanGrab);
    f.Field("CanDrive", &CharacterEntity::CanDrive);
    f.Field("CanKick", &CharacterEntity::CanKick);
    f.Field("CanCrouch", &CharacterEntity::CanCrouch);
  }

  bonebox::SkinID SkinID = bonebox::SkinID::Dummy;
  // Address of an animation-controller override; empty keeps the template's own controller.
  std::string CustomAnimator;
  // A thing created with the character and put into its hand; may be empty.
  engine::AssetRef<ResourceEntity> ItemInHand;
  // Address of the NPC behaviour asset; may be empty.
  std::string AIBehaviour;
  std::vector<TargetTag> TargetTags;
  std::vector<TargetTag> AllowedDetectTags;
  bool CanInteract = true;
  bool CanGrab = true;
  bool CanDrive = true;
  bool CanKick = true;
  bool CanCrouch = true;
};

}  // namespace bonebox
