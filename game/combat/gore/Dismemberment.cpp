/*
 * Severs body parts of a puppet-driven character and makes it bleed to death. Enabling subscribes
 * to the detach signal of the listed parts. A signal knocks the character down for good, runs the
 * procedure for the lost limb, head or pelvis, tells the listeners and starts the bleed-out.
 * Validate records beforehand which losses the character's muscles, stumps and bones allow, and
 * the procedures rely on those flags in place of checking each pointer again.
 */
#include "game/combat/gore/Dismemberment.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"
#include "game/combat/gore/StumpBuilder.h"

namespace bonebox {
namespace {

// A humanoid puppet has muscles 0 to 15, so finding this one stands for having all 16.
constexpr int kHighestMuscle = 15;

const char* NameOf(Dismemberment::Limb limb) {
  switch (limb) {
    case Dismemberment::Limb::LeftArm: return "left arm";
    case Dismemberment::Limb::RightArm: return "right arm";
    case Dismemberment::Limb::LeftLeg: return "left leg";
    case Dismemberment::Limb::RightLeg: return "right leg";
  }
  return "limb";
}

}  // namespace

// The enum's numeric value picks the row, so the rows must stay in the order of Limb. A row holds
// the root muscle, the limb's three muscles and the bone keys paired with them by position: in the
// first row muscle 9 goes with key 6, 10 with 7 and 11 with 8.
const Dismemberment::LimbConstants& Dismemberment::ConstantsOf(Limb limb) {
  static const std::array<LimbConstants, 4> kLimbs{{
      {9, {9, 10, 11}, {6, 7, 8}},
      {13, {13, 14, 15}, {25, 26, 27}},
      {1, {1, 2, 3}, {45, 46, 47}},
      {4, {4, 5, 6}, {48, 49, 50}},
  }};
  return kLimbs[static_cast<size_t>(limb)];
}

void Dismemberment::Configure(const Setup& s) {
  // Has to come before _limbs is replaced and OnEnable runs, so that the former parts no longer
  // report here.
  Unsubscribe();
  _character = s.character;
  _characterAppearance = s.appearance;
  _drawer = s.drawer;
  _dismemberParticles = s.particles;
  _limbs.assign(s.limbs.begin(), s.limbs.end());
  _legsLimbParts.assign(s.legs.begin(), s.legs.end());
  _upperBodySkin = s.upperBodySkin;
  _colon = s.colon;
  _hipbone = s.hipbone;
  _headd = s.headd;
  _brain = s.brain;
  _brainRigidbody = s.brainRigidbody;
  _brainParent = s.brainParent;
  // Stumps and spare bones arrive in the order left arm, right arm, left leg, right leg.
  _leftArmRenderer = s.stumps[0];
  _rightArmRenderer = s.stumps[1];
  _leftLegRenderer = s.stumps[2];
  _rightLegRenderer = s.stumps[3];
  _leftArmFakeBones = s.fakeBones[0];
  _rightArmFakeBones = s.fakeBones[1];
  _leftLegFakeBones = s.fakeBones[2];
  _rightLegFakeBones = s.fakeBones[3];
  // The flags describe the old setup, so the next detachment checks again.
  _validated = false;
  if (isActiveAndEnabled()) OnEnable();
}

// Wraps the handler so that it receives a LimbType in place of the part, and is not called for a
// null part. The returned token belongs to LimbDetached.
engine::SubscriptionToken Dismemberment::SubscribeLimbDetached(std::function<void(LimbType)> handler) {
  return LimbDetached.Subscribe([handler = std::move(handler)](HumanBodyPart* part) {
    if (part) handler(LimbOf(part->BodyPartType()));
  });
}

LimbType Dismemberment::LimbOf(BodyPart part) {
  switch (part) {
    case BodyPart::Head: return LimbType::Head;
    case BodyPart::Chest: return LimbType::Chest;
    case BodyPart::Pelvis: return LimbType::Hips;
    case BodyPart::RightUpperArm: return LimbType::RightUpperArm;
    case BodyPart::RightForearm: return LimbType::RightLowerArm;
    case BodyPart::RightHand: return LimbType::RightHand;
    case BodyPart::LeftUpperArm: return LimbType::LeftUpperArm;
    case BodyPart::LeftForearm: return LimbType::LeftLowerArm;
    case BodyPart::LeftHand: return LimbType::LeftHand;
    case BodyPart::RightUpperLeg: return LimbType::RightThigh;
    case BodyPart::RightLowerLeg: return LimbType::RightCalf;
    case BodyPart::RightFoot: return LimbType::RightFoot;
    case BodyPart::LeftUpperLeg: return LimbType::LeftThigh;
    case BodyPart::LeftLowerLeg: return LimbType::LeftCalf;
    case BodyPart::LeftFoot: return LimbType::LeftFoot;
  }
  // Reached only by a value outside the listed parts, which then counts as the chest.
  return LimbType::Chest;
}

bool Dismemberment::LowerBodyPartDetached() const {
  for (const auto& part : _legsLimbParts)
    if (part.Get() && part->Detached()) return true;
  return false;
}

bool Dismemberment::IsItLowerBodyLimbPart(const HumanBodyPart* part) const {
  for (const auto& leg : _legsLimbParts)
    if (leg.Get() == part) return true;
  return false;
}

void Dismemberment::Start() { Validate(); }

void Dismemberment::OnEnable() {
  Unsubscribe();
  for (const auto& handle : _limbs) {
    HumanBodyPart* part = handle.Get();
    if (!part) continue;
    _tokens.push_back({handle, part->DetachSignal.Subscribe([this](IDetachable* d, DetachType) { OnDetach(d); })});
  }
  // The body skin is looked up at enabling, and the first match wins. If the appearance changes
  // its skins later, this handle stays as it was until the next enabling.
  _bodySkin = {};
  if (CharacterAppearance* appearance = _characterAppearance.Get())
    for (Skin* skin : appearance->CurentSkins())
      if (skin && skin->ItsBody()) {
        _bodySkin = skin;
        break;
      }
}

void Dismemberment::Unsubscribe() {
  // The tokens carry their own part handles, so this works even after _limbs has changed, and
  // parts that are gone are skipped.
  for (const Subscription& s : _tokens)
    if (HumanBodyPart* part = s.part.Get()) part->DetachSignal.Unsubscribe(s.token);
  _tokens.clear();
}

// A muscle counts only with both a rigidbody and a target, because the procedures use the two
// without checking for all of them.
bool Dismemberment::MuscleExists(int index) const {
  RagdollCharacterController* character = _character.Get();
  engine::PuppetMaster* puppet = character ? character->PuppetRig() : nullptr;
  const engine::Muscle* muscle = puppet ? puppet->GetMuscle(index) : nullptr;
  return muscle && muscle->body() && muscle->target.Get();
}

// Every index the procedures use is checked here once, so a character built with fewer muscles
// or a stump without its spare bones loses what it can and says what it cannot.
void Dismemberment::Validate() {
  // Set before the checks, so that a character that fails them logs its errors once and not at
  // every detachment.
  _validated = true;
  const std::string who = "[GORE] " + gameObject().name() + ": ";
  RagdollCharacterController* character = _character.Get();
  if (!character || !character->PuppetRig()) {
    engine::log::Error(who + "no character with a puppet: nothing will be severed");
    // With all flags off the procedures return before they reach the missing character or puppet.
    _limbUsable.fill(false);
    _headUsable = _pelvisUsable = false;
    return;
  }
  // This only logs. Limbs whose own muscles exist can still be severed on a smaller puppet.
  if (!MuscleExists(kHighestMuscle))
    engine::log::Error(who + "the puppet has " + std::to_string(character->PuppetRig()->muscleCount()) +
                       " muscles, fewer than the 16 of a humanoid");
  const size_t referenceBones = _headd.Get() ? _headd->bones().size() : 0;
  for (int l = 0; l < 4; ++l) {
    const Limb limb = static_cast<Limb>(l);
    const LimbConstants& c = ConstantsOf(limb);
    // Holds one reason per limb. The later checks run only while it is empty, and an empty text at
    // the end means that the limb is usable.
    std::string fault;
    for (int muscle : c.muscles)
      if (!MuscleExists(muscle)) fault = "muscle " + std::to_string(muscle) + " is missing";
    if (fault.empty() && !StumpOf(limb)) fault = "there is no stump renderer";
    if (fault.empty() && !_headd.Get()) fault = "there is no reference bone list";
    // A key has to exist among the limb's spare bones and also be an index of the reference list:
    // key 50 needs at least 51 bones there.
    for (int key : c.keys) {
      if (!fault.empty()) break;
      if (!FakeBoneFor(limb, key)) fault = "the spare bone " + std::to_string(key) + " is missing";
      else if (static_cast<size_t>(key) >= referenceBones) fault = "the bone list has no index " + std::to_string(key);
    }
    _limbUsable[static_cast<size_t>(l)] = fault.empty();
    if (!fault.empty()) engine::log::Error(who + "the " + NameOf(limb) + " cannot be severed: " + fault);
  }
  _headUsable = MuscleExists(kHeadMuscle);
  if (!_headUsable) engine::log::Error(who + "the head cannot come off: muscle 12 is missing");
  _pelvisUsable = MuscleExists(kPelvisMuscle) && MuscleExists(kSpineMuscle);
  if (!_pelvisUsable) engine::log::Error(who + "the pelvis cannot come off: muscle 0 or 7 is missing");
  // Only a warning, since severing works without it; BleedOut deals its damage through the first
  // listed part.
  if (_limbs.empty() || !_limbs.front().Get())
    engine::log::Warning(who + "no first body part: the bleed-out will deal no damage");
}

void Dismemberment::OnDetach(IDetachable* detachable) {
  auto* part = dynamic_cast<HumanBodyPart*>(detachable);
  // The signal has to arrive before the part counts as detached, otherwise nothing is severed.
  // This also ignores a part that is already off.
  if (!part || part->Detached()) return;
  // Covers a detachment that comes before Start or after a new Configure.
  if (!_validated) Validate();
  KnockDownForGood();
  Procedure(part);
  // Raised after the procedure, so listeners find the body already changed. It is raised even when
  // the procedure did nothing, as for a hand or an unusable limb.
  LimbDetached.Raise(part);
  // While a bleed-out is already set, losing another part neither starts a second one nor restarts
  // the wait.
  if (!_dieFromBleeding) _dieFromBleeding = StartSequence(BleedOut());
}

void Dismemberment::KnockDownForGood() {
  RagdollCharacterController* character = _character.Get();
  if (!character) return;
  character->LoseBalanceImmediatly(false);
  engine::PuppetMaster* puppet = character->PuppetRig();
  if (!puppet) return;
  if (auto* behaviour = puppet->FindBehaviour<engine::BehaviourPuppet>()) {
    // Zero multipliers together with canGetUp off keep the puppet's own behaviour from standing
    // the character up again.
    behaviour->getUpRegainPinSpeedMlp = 0;
    behaviour->getUpKnockOutDistanceMlp = 0;
    behaviour->getUpCollisionResistanceMlp = 0;
    behaviour->canGetUp = false;
  }
  // Done even when the puppet has no such behaviour, so the pins and muscles weaken in either
  // case.
  puppet->SetUpdateJointAnchors(false);
  puppet->SetPinWeight(kKnockedDownWeight);
  puppet->SetMuscleWeight(kKnockedDownWeight);
}

// Losing the upper or the lower segment takes the whole limb, because both lead to the same
// procedure, which starts at the limb's root muscle.
void Dismemberment::Procedure(HumanBodyPart* part) {
  switch (part->BodyPartType()) {
    case BodyPart::Head: return HeadProcedure(part);
    case BodyPart::Pelvis: return PelvisProcedure(part->transform());
    case BodyPart::RightUpperArm:
    case BodyPart::RightForearm: return LimbProcedure(Limb::RightArm);
    case BodyPart::LeftUpperArm:
    case BodyPart::LeftForearm: return LimbProcedure(Limb::LeftArm);
    case BodyPart::RightUpperLeg:
    case BodyPart::RightLowerLeg: return LimbProcedure(Limb::RightLeg);
    case BodyPart::LeftUpperLeg:
    case BodyPart::LeftLowerLeg: return LimbProcedure(Limb::LeftLeg);
    default: return;  // the chest, hands and feet show no loss of their own
  }
}

engine::SkinnedMeshRenderer* Dismemberment::StumpOf(Limb limb) const {
  switch (limb) {
    case Limb::LeftArm: return _leftArmRenderer.Get();
    case Limb::RightArm: return _rightArmRenderer.Get();
    case Limb::LeftLeg: return _leftLegRenderer.Get();
    case Limb::RightLeg: return _rightLegRenderer.Get();
  }
  return nullptr;
}

const std::vector<FakeBone>& Dismemberment::FakeBonesOf(Limb limb) const {
  switch (limb) {
    case Limb::LeftArm: return _leftArmFakeBones;
    case Limb::RightArm: return _rightArmFakeBones;
    case Limb::LeftLeg: return _leftLegFakeBones;
    case Limb::RightLeg: break;
  }
  return _rightLegFakeBones;
}

// Returns the first entry with this key, or null. Validate refuses a limb with a missing bone,
// which is why LimbProcedure assigns the result unchecked.
engine::Transform* Dismemberment::FakeBoneFor(Limb limb, int key) const {
  for (const FakeBone& fake : FakeBonesOf(limb))
    if (fake.Key == key) return fake.Bone.Get();
  return nullptr;
}

// The drawer is moved to the muscle's body first, so that the splats start from the wound. If the
// drawer, puppet or body is missing, the splats are left out and the severing goes on.
void Dismemberment::PlaceSplatsAt(int muscle) {
  SplattersDrawer* drawer = _drawer.Get();
  engine::PuppetMaster* puppet = _character.Get() ? _character->PuppetRig() : nullptr;
  const engine::Muscle* m = puppet ? puppet->GetMuscle(muscle) : nullptr;
  if (!drawer || !m || !m->body()) return;
  drawer->transform().SetPosition(m->body()->position());
  drawer->PlaceSplats();
}

void Dismemberment::LimbProcedure(Limb limb) {
  // The flag vouches for the character, the stump, the muscles, the spare bones and the reference
  // list, all used below without a check.
  if (!_limbUsable[static_cast<size_t>(limb)]) return;
  if (limb == Limb::LeftLeg || limb == Limb::RightLeg) {
    // A leg can be lost alone and then come up again through PelvisProcedure; the flag keeps it
    // from being severed twice.
    bool& guard = limb == Limb::LeftLeg ? _leftLegDetached : _rightLegDetached;
    if (guard) return;
    guard = true;
    if (engine::GameObject* hipbone = _hipbone.Get()) hipbone->SetActive(true);
  }
  const LimbConstants& c = ConstantsOf(limb);
  engine::SkinnedMeshRenderer* stump = StumpOf(limb);
  engine::PuppetMaster* puppet = _character->PuppetRig();
  // The stump is copied from the limb as it looks now, before the limb collapses on the body.
  StumpBuilder::BuildAllIn(stump->gameObject());
  stump->gameObject().SetActive(true);
  puppet->DisconnectMuscleRecursive(c.rootMuscle, engine::MuscleDisconnectMode::Sever);
  engine::Muscle* root = puppet->GetMuscle(c.rootMuscle);
  // Shrinks the limb on the body to nothing. It must happen before the loop below, which gives the
  // muscle a spare bone as its target; afterwards this line would shrink the severed limb's bone
  // instead.
  root->target->SetLocalScale(engine::Vector3(0));
  // From here the loose muscles drive the spare bones that the stump is bound to below, and no
  // longer the bones of the body.
  for (size_t i = 0; i < c.muscles.size(); ++i) puppet->GetMuscle(c.muscles[i])->target = FakeBoneFor(limb, c.keys[i]);
  PlaceSplatsAt(c.rootMuscle);
  if (engine::ParticleSystem* particles = _dismemberParticles.Get()) particles->Play();
  if (engine::Rigidbody* body = root->body())
    body->AddRelativeForce(body->transform().right() * kLimbPush, engine::ForceMode::Impulse);
  // The stump's bone list becomes the reference list with this limb's spare bones in place.
  const auto& reference = _headd->bones();
  // Works on a copy that is set as a whole at the end. If the stump has 60 bones and the reference
  // 52, entries 0 to 51 are replaced and 52 to 59 keep their own.
  std::vector<engine::Handle<engine::Transform>> bones = stump->bones();
  for (size_t i = 0; i < bones.size() && i < reference.size(); ++i) bones[i] = reference[i];
  // Validate compared the keys with the reference list, not with the stump's, so the range is
  // tested again here.
  for (const FakeBone& fake : FakeBonesOf(limb))
    if (fake.Key >= 0 && static_cast<size_t>(fake.Key) < bones.size()) bones[static_cast<size_t>(fake.Key)] = fake.Bone;
  stump->SetBones(std::move(bones));
}

// The head's muscle is not disconnected. The head disappears because its target is scaled to zero,
// while a separate brain object, if there is one, takes its place.
void Dismemberment::HeadProcedure(HumanBodyPart* head) {
  if (!_headUsable) return;
  engine::PuppetMaster* puppet = _character->PuppetRig();
  engine::Muscle* muscle = puppet->GetMuscle(kHeadMuscle);
  engine::Rigidbody* headBody = head->Rigidbody();
  if (engine::GameObject* brain = _brain.Get()) {
    brain->transform().SetParent(_brainParent.Get() ? &_brainParent->transform() : nullptr, true);
    if (headBody) brain->transform().SetPositionAndRotation(headBody->position(), headBody->rotation());
    brain->SetActive(true);
    if (engine::Rigidbody* brainBody = _brainRigidbody.Get()) {
      // The brain takes over the head's motion, so it flies on from a moving body and does not
      // start at rest; the upward impulse comes on top.
      if (headBody) {
        brainBody->SetVelocity(headBody->velocity());
        brainBody->SetAngularVelocity(headBody->angularVelocity());
      }
      brainBody->AddForce(engine::Vector3(0, kBrainPush, 0), engine::ForceMode::Impulse);
    }
  }
  muscle->target->SetLocalScale(engine::Vector3(0));
  head->TakeDamage(Damage(kHeadDamage));
  PlaceSplatsAt(kHeadMuscle);
  if (engine::ParticleSystem* particles = _dismemberParticles.Get()) particles->Play();
}

void Dismemberment::PelvisProcedure(engine::Transform& pelvis) {
  if (!_pelvisUsable) return;
  // Every stump still to be built is copied while the skins are on: hidden below, they would be
  // left out of the upper body, of the legs that go now and of an arm that goes later.
  if (engine::GameObject* upper = _upperBodySkin.Get()) StumpBuilder::BuildAllIn(*upper);
  for (int l = 0; l < 4; ++l)
    if (engine::SkinnedMeshRenderer* stump = StumpOf(static_cast<Limb>(l)); stump && _limbUsable[static_cast<size_t>(l)])
      StumpBuilder::BuildAllIn(stump->gameObject());
  if (CharacterAppearance* appearance = _characterAppearance.Get())
    for (Skin* skin : appearance->CurentSkins())
      if (skin) skin->Deactivate();
  // The body skin found at enabling may no longer be among the current skins, so it is hidden
  // separately.
  if (Skin* body = _bodySkin.Get()) body->Deactivate();
  // Shown only after the skins are hidden; its meshes were built above while they were still
  // visible.
  if (engine::GameObject* upper = _upperBodySkin.Get()) upper->SetActive(true);
  engine::PuppetMaster* puppet = _character->PuppetRig();
  puppet->Kill();
  if (engine::GameObject* colon = _colon.Get()) {
    colon->transform().SetParent(_brainParent.Get() ? &_brainParent->transform() : nullptr, true);
    colon->transform().SetPositionAndRotation(pelvis.position(), pelvis.rotation());
    colon->SetActive(true);
  }
  // A leg that was lost earlier is skipped by its flag, and an unusable one stays attached.
  LimbProcedure(Limb::LeftLeg);
  LimbProcedure(Limb::RightLeg);
  PlaceSplatsAt(kPelvisMuscle);
  if (engine::ParticleSystem* particles = _dismemberParticles.Get()) particles->Play();
  if (engine::Rigidbody* body = puppet->GetMuscle(kPelvisMuscle)->body()) body->SetMass(kPelvisMass);
  if (engine::Rigidbody* body = puppet->GetMuscle(kSpineMuscle)->body()) body->SetMass(kSpineMass);
  // The last cut separates muscle 7 and what hangs from it from the pelvis, after the legs are
  // gone and both bodies have their new masses.
  puppet->DisconnectMuscleRecursive(kSpineMuscle, engine::MuscleDisconnectMode::Sever);
}

engine::Sequence Dismemberment::BleedOut() {
  co_await engine::WaitForSeconds(_direAfter);
  // The part is looked up after the wait, so if it has gone in the meantime no damage is dealt.
  HumanBodyPart* first = _limbs.empty() ? nullptr : _limbs.front().Get();
  IDamageable* damageable = first ? first->gameObject().GetComponent<IDamageable>() : nullptr;
  if (damageable) damageable->TakeDamage(Damage(kBleedOutDamage));
}

ENGINE_REGISTER_COMPONENT(Dismemberment, "bonebox.Dismemberment")

}  // namespace bonebox
