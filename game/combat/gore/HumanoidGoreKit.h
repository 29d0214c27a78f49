#pragma once
// Fits the gore of a shipped humanoid at run time, the way its body parts are fitted: body parts
// on every muscle, a dismemberment with a stump per limb (copied from the character's own pieces
// when that limb comes off, in the look it wears then) and spare bones for the severed limbs, the upper body shown
// when the pelvis goes, with entrails that follow the advanced-gore setting, the brain and colon
// props, a splat drawer with its blood burst, collision damage with its blood, the paint
// textures and bruises of the torso, and wounds painted on every skin part of every look (each
// part covers the body part of the bone it hangs from).
#include <optional>
#include <string>

#include "engine/painting/PaintDecal.h"
#include "engine/render/Material.h"
#include "engine/serialization/Template.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/combat/gore/ActivateCharacterEntrailsBySettings.h"
#include "game/combat/gore/BruisesDrawer.h"
#include "game/combat/gore/CollisionDamage.h"
#include "game/combat/gore/Dismemberment.h"
#include "game/combat/gore/MutilationsDrawer.h"
#include "game/combat/gore/SplattersDrawer.h"
#include "game/combat/painting/DeformableSystem.h"
#include "game/core/services/GameSettingsService.h"

namespace bonebox {

// What the kit is made of, from the content store; anything missing is logged and left out.
struct GoreKitAssets {
  const engine::Template* brain = nullptr;
  const engine::Template* colon = nullptr;
  const engine::Template* dismemberBlood = nullptr;
  const engine::Template* impactBlood = nullptr;
  engine::Material* wound = nullptr;
  engine::Material* bone = nullptr;
  engine::Material* entrails = nullptr;
  engine::PaintDecal* bruise = nullptr;

  static GoreKitAssets Load();
};

struct GoreKitTuning {
  // Contacts hurt above this impulse (N·s) after the multiplier; the damage is that product.
  float minImpulse = 15;
  float impulseMultiplier = 0.5f;
  // Bruises need a relative speed above this (m/s).
  float bruiseSpeed = 4;
  float bleedOutAfter = 7;
  // The effects tag of blood splats.
  int bloodTag = 9;
};

struct GoreKit {
  Dismemberment* dismemberment = nullptr;
  SplattersDrawer* drawer = nullptr;
  CollisionDamage* collisionDamage = nullptr;
  BruisesDrawer* bruises = nullptr;
  DeformableSystem* paint = nullptr;
  ActivateCharacterEntrailsBySettings* entrails = nullptr;
  MutilationsDrawer* mutilations = nullptr;
  std::vector<HumanBodyPart*> parts;  // in muscle order
};

// Null members where the character lacks what they need (logged). A character whose own gore was
// fitted already gets that kit back.
GoreKit FitHumanoidGore(RagdollCharacterController& character, const GoreKitAssets& assets,
                        GameSettingsService* settings, const GoreKitTuning& tuning = {});

// The body part a bone of the humanoid belongs to (fingers to the hand, toes to the foot); none
// for a name that is no humanoid bone.
std::optional<BodyPart> BodyPartOfBone(const std::string& bone);

// The humanoid's bone list: the order stump meshes and spare-bone keys index.
const std::vector<std::string>& HumanoidBoneNames();

}  // namespace bonebox
