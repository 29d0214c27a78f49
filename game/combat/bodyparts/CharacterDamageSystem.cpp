#include "game/combat/bodyparts/CharacterDamageSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"
#include "game/effects/core/ThudraObjectSingleMaterial.h"

namespace bonebox {

BodyPart BodyPartOfBone(std::string_view bone) {
  const bool left = bone.find("Left") != std::string_view::npos;
  auto has = [&](std::string_view part) { return bone.find(part) != std::string_view::npos; };
  if (has("Hips")) return BodyPart::Pelvis;
  if (has("Head") || has("Neck")) return BodyPart::Head;
  if (has("UpperArm")) return left ? BodyPart::LeftUpperArm : BodyPart::RightUpperArm;
  if (has("LowerArm") || has("Forearm")) return left ? BodyPart::LeftForearm : BodyPart::RightForearm;
  if (has("Hand")) return left ? BodyPart::LeftHand : BodyPart::RightHand;
  if (has("UpperLeg")) return left ? BodyPart::LeftUpperLeg : BodyPart::RightUpperLeg;
  if (has("LowerLeg")) return left ? BodyPart::LeftLowerLeg : BodyPart::RightLowerLeg;
  if (has("Foot")) return left ? BodyPart::LeftFoot : BodyPart::RightFoot;
  return BodyPart::Chest;
}

float CharacterDamageSystem::MultiplierFor(BodyPart part, DamageType type) const {
  for (const DamageMultiplier& m : _multipliers)
    if (m.BodyPart == part && m.DamageType == type) return m.Multiplier;
  return 1;
}

void CharacterDamageSystem::Start() {
  // The puppet sets its muscles up when it wakes, so they are all known by the first frame.
  Unsubscribe();
  FitBodyParts();
  for (const engine::Handle<HumanBodyPart>& handle : _bodyParts) {
    HumanBodyPart* part = handle.Get();
    if (!part) continue;
    _tokens.push_back({handle, part->DamageTaken.Subscribe([this, part](Damage damage, IDamageable*) { React(part, damage); })});
  }
}

void CharacterDamageSystem::FitBodyParts() {
  _bodyParts.clear();
  engine::PuppetMaster* puppet = _puppet.Get();
  if (!puppet) return;
  for (const engine::Muscle& muscle : puppet->muscles()) {
    engine::Rigidbody* body = muscle.rigidbody.Get();
    if (!body) continue;
    engine::GameObject& object = body->gameObject();
    HumanBodyPart* part = object.GetComponent<HumanBodyPart>();
    if (!part) {
      part = object.AddComponent<HumanBodyPart>();
      engine::Transform* bone = muscle.target.Get();
      part->SetBodyPartType(BodyPartOfBone(bone ? std::string_view(bone->gameObject().name()) : std::string_view()));
    }
    if (_fleshMaterial && !object.GetComponent<ThudraObjectSingleMaterial>())
      object.AddComponent<ThudraObjectSingleMaterial>()->SetMaterial(_fleshMaterial.get());
    _bodyParts.emplace_back(part);
  }
}

void CharacterDamageSystem::React(HumanBodyPart* part, const Damage& damage) {
  HealthContainer* health = _healthContainer.Get();
  if (!health) return;
  health->DecreaseHealthCount(TruncateDamage(damage.DamageCount * MultiplierFor(part->BodyPartType(), damage.DamageType)));
  DamageTaked.Raise(part, damage);
  if (health->IsHealthEnded())
    if (engine::PuppetMaster* puppet = _puppet.Get()) puppet->Kill();
}

void CharacterDamageSystem::Unsubscribe() {
  for (const Subscription& s : _tokens)
    if (HumanBodyPart* part = s.part.Get()) part->DamageTaken.Unsubscribe(s.token);
  _tokens.clear();
}

ENGINE_REGISTER_COMPONENT(CharacterDamageSystem, "bonebox.CharacterDamageSystem")

}  // namespace bonebox
