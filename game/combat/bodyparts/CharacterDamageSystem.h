#pragma once
// A humanoid character's damage system: it gives each muscle body of the character's puppet its
// body part (typed by the bone the muscle follows) and flesh for the hit effects, listens to every
// part's DamageTaken, takes truncate(amount × multiplier) off the character's health (the first
// multiplier listed for that part and kind of damage, 1 when none is) and kills the puppet at 0.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/effects/core/ThudraMaterial.h"

namespace bonebox {

struct DamageMultiplier {
  bonebox::BodyPart BodyPart = bonebox::BodyPart::Head;
  bonebox::DamageType DamageType = bonebox::DamageType::Shot;
  float Multiplier = 1;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("BodyPart", &DamageMultiplier::BodyPart);
    f.Field("DamageType", &DamageMultiplier::DamageType);
    f.Field("Multiplier", &DamageMultiplier::Multiplier);
  }
};

// The body part a muscle following `bone` is; Chest for bones it does not know.
BodyPart BodyPartOfBone(std::string_view bone);

class CharacterDamageSystem : public engine::Component {
 public:
  engine::Event<HumanBodyPart*, Damage> DamageTaked;

  const std::vector<engine::Handle<HumanBodyPart>>& BodyParts() const { return _bodyParts; }
  float MultiplierFor(BodyPart part, DamageType type) const;

  void Start() override;
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override { Unsubscribe(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_healthContainer", &CharacterDamageSystem::_healthContainer);
    f.Field("_puppet", &CharacterDamageSystem::_puppet);
    f.Field("_fleshMaterial", &CharacterDamageSystem::_fleshMaterial);
    f.Field("_multipliers", &CharacterDamageSystem::_multipliers);
  }
  void SetHealthContainer(HealthContainer* health) { _healthContainer = health; }
  void SetPuppet(engine::PuppetMaster* puppet) { _puppet = puppet; }
  void SetFleshMaterial(ThudraMaterialBase* material) { _fleshMaterial = engine::AssetRef<ThudraMaterialBase>(material, ""); }
  void SetMultipliers(std::vector<DamageMultiplier> multipliers) { _multipliers = std::move(multipliers); }

 private:
  void FitBodyParts();
  void React(HumanBodyPart* part, const Damage& damage);
  void Unsubscribe();

  engine::Handle<HealthContainer> _healthContainer;
  engine::Handle<engine::PuppetMaster> _puppet;
  engine::AssetRef<ThudraMaterialBase> _fleshMaterial;
  std::vector<DamageMultiplier> _multipliers;
  std::vector<engine::Handle<HumanBodyPart>> _bodyParts;
  struct Subscription {
    engine::Handle<HumanBodyPart> part;
    engine::SubscriptionToken token;
  };
  std::vector<Subscription> _tokens;
};

}  // namespace bonebox
