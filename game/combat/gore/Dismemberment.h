#pragma once
// Turns the first detach of each of a humanoid's body parts into the visible loss of it: the
// character is knocked down for good, the limb's muscles are severed from the puppet, the limb
// collapses on the body and a stump mesh (whose limb bones are spare bones the severed muscles
// now drive) shows the loose limb and the wound, blood bursts and splats, and a single bleed-out
// kills the character a few seconds of game time after the first loss. Stumps fitted in code are
// built the first time they are needed (see StumpBuilder); stumps a template supplies are shown
// as they come.
//
// The puppet's muscles are addressed by the humanoid's fixed muscle order (0 pelvis, 1-3 left
// leg, 4-6 right leg, 7 spine, 9-11 left arm, 12 head, 13-15 right arm) and the stump meshes'
// spare bones by their index in the character's bone list. Both are checked when the component
// starts: a procedure whose indices or bones its character lacks is logged once and skipped.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/CharacterAppearance.h"
#include "game/characters/CharacterContracts.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/characters/Skin.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/gore/SplattersDrawer.h"

namespace bonebox {

class IDismembermentSystem {
 public:
  virtual ~IDismembermentSystem() = default;
  engine::Event<HumanBodyPart*> LimbDetached;
};

// One spare bone of a stump mesh, under its index in the character's bone list.
struct FakeBone {
  int Key = 0;
  engine::Handle<engine::Transform> Bone;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Key", &FakeBone::Key);
    f.Field("Bone", &FakeBone::Bone);
  }
};

class Dismemberment : public engine::Component, public IDismembermentSystem, public ILimbLossSource {
 public:
  // Each handler hears the limb of every part lost, as its body-part kind names it.
  engine::SubscriptionToken SubscribeLimbDetached(std::function<void(LimbType)> handler) override;
  void UnsubscribeLimbDetached(engine::SubscriptionToken token) override { LimbDetached.Unsubscribe(token); }
  static LimbType LimbOf(BodyPart part);

  static constexpr float kBleedOutDamage = 1000;
  static constexpr float kHeadDamage = 100000;
  static constexpr float kKnockedDownWeight = 0.2f;
  static constexpr float kLimbPush = 10;
  static constexpr float kBrainPush = 10;
  static constexpr int kPelvisMuscle = 0;
  static constexpr int kSpineMuscle = 7;
  static constexpr int kHeadMuscle = 12;
  static constexpr float kPelvisMass = 3;
  static constexpr float kSpineMass = 2;

  enum class Limb { LeftArm = 0, RightArm = 1, LeftLeg = 2, RightLeg = 3 };

  bool LowerBodyPartDetached() const;
  bool IsItLowerBodyLimbPart(const HumanBodyPart* part) const;
  bool IsBleedingOut() const { return static_cast<bool>(_dieFromBleeding); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override { Unsubscribe(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_character", &Dismemberment::_character);
    f.Field("_characterAppearance", &Dismemberment::_characterAppearance);
    f.Field("_drawer", &Dismemberment::_drawer);
    f.Field("_dismemberParticles", &Dismemberment::_dismemberParticles);
    f.Field("_limbs", &Dismemberment::_limbs);
    f.Field("_legsLimbParts", &Dismemberment::_legsLimbParts);
    f.Field("_upperBodySkin", &Dismemberment::_upperBodySkin);
    f.Field("_colon", &Dismemberment::_colon);
    f.Field("_hipbone", &Dismemberment::_hipbone);
    f.Field("_headd", &Dismemberment::_headd);
    f.Field("_brain", &Dismemberment::_brain);
    f.Field("_brainRigidbody", &Dismemberment::_brainRigidbody);
    f.Field("_brainParent", &Dismemberment::_brainParent);
    f.Field("_leftArmRenderer", &Dismemberment::_leftArmRenderer);
    f.Field("_leftArmFakeBones", &Dismemberment::_leftArmFakeBones);
    f.Field("_rightArmRenderer", &Dismemberment::_rightArmRenderer);
    f.Field("_rightArmFakeBones", &Dismemberment::_rightArmFakeBones);
    f.Field("_leftLegRenderer", &Dismemberment::_leftLegRenderer);
    f.Field("_leftLegFakeBones", &Dismemberment::_leftLegFakeBones);
    f.Field("_rightLegRenderer", &Dismemberment::_rightLegRenderer);
    f.Field("_rightLegFakeBones", &Dismemberment::_rightLegFakeBones);
    f.Field("_direAfter", &Dismemberment::_direAfter);
  }

  // For characters fitted in code.
  struct Setup {
    RagdollCharacterController* character = nullptr;
    CharacterAppearance* appearance = nullptr;
    SplattersDrawer* drawer = nullptr;
    engine::ParticleSystem* particles = nullptr;
    std::vector<HumanBodyPart*> limbs;
    std::vector<HumanBodyPart*> legs;
    engine::GameObject* upperBodySkin = nullptr;
    engine::GameObject* colon = nullptr;
    engine::GameObject* hipbone = nullptr;
    engine::SkinnedMeshRenderer* headd = nullptr;
    engine::GameObject* brain = nullptr;
    engine::Rigidbody* brainRigidbody = nullptr;
    engine::GameObject* brainParent = nullptr;
    std::array<engine::SkinnedMeshRenderer*, 4> stumps{};
    std::array<std::vector<FakeBone>, 4> fakeBones;
  };
  void Configure(const Setup& setup);
  void SetDireAfter(float seconds) { _direAfter = seconds; }

 private:
  struct LimbConstants {
    int rootMuscle;
    std::array<int, 3> muscles;
    std::array<int, 3> keys;
  };
  static const LimbConstants& ConstantsOf(Limb limb);

  void OnDetach(IDetachable* detachable);
  void KnockDownForGood();
  void Procedure(HumanBodyPart* part);
  void LimbProcedure(Limb limb);
  void HeadProcedure(HumanBodyPart* head);
  void PelvisProcedure(engine::Transform& pelvis);
  void PlaceSplatsAt(int muscle);
  engine::SkinnedMeshRenderer* StumpOf(Limb limb) const;
  const std::vector<FakeBone>& FakeBonesOf(Limb limb) const;
  engine::Transform* FakeBoneFor(Limb limb, int key) const;
  engine::Sequence BleedOut();
  void Validate();
  bool MuscleExists(int index) const;
  void Unsubscribe();

  engine::Handle<RagdollCharacterController> _character;
  engine::Handle<CharacterAppearance> _characterAppearance;
  engine::Handle<SplattersDrawer> _drawer;
  engine::Handle<engine::ParticleSystem> _dismemberParticles;
  std::vector<engine::Handle<HumanBodyPart>> _limbs;
  std::vector<engine::Handle<HumanBodyPart>> _legsLimbParts;
  engine::Handle<Skin> _bodySkin;
  engine::Handle<engine::GameObject> _upperBodySkin;
  engine::Handle<engine::GameObject> _colon;
  engine::Handle<engine::GameObject> _hipbone;
  engine::Handle<engine::SkinnedMeshRenderer> _headd;
  engine::Handle<engine::GameObject> _brain;
  engine::Handle<engine::Rigidbody> _brainRigidbody;
  engine::Handle<engine::GameObject> _brainParent;
  engine::Handle<engine::SkinnedMeshRenderer> _leftArmRenderer;
  std::vector<FakeBone> _leftArmFakeBones;
  engine::Handle<engine::SkinnedMeshRenderer> _rightArmRenderer;
  std::vector<FakeBone> _rightArmFakeBones;
  engine::Handle<engine::SkinnedMeshRenderer> _leftLegRenderer;
  std::vector<FakeBone> _leftLegFakeBones;
  engine::Handle<engine::SkinnedMeshRenderer> _rightLegRenderer;
  std::vector<FakeBone> _rightLegFakeBones;
  float _direAfter = 7;

  // Set once, at the first loss: later losses never start another bleed-out.
  engine::SequenceHandle _dieFromBleeding;
  bool _leftLegDetached = false;
  bool _rightLegDetached = false;
  bool _validated = false;
  std::array<bool, 4> _limbUsable{};
  bool _headUsable = false;
  bool _pelvisUsable = false;
  struct Subscription {
    engine::Handle<HumanBodyPart> part;
    engine::SubscriptionToken token;
  };
  std::vector<Subscription> _tokens;
};

}  // namespace bonebox
