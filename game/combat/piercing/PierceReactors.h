#pragma once
// The reactors a piercer's template lists: damage, blood and cloth decals painted on the skin,
// the pierced material's effect, and a relaxed ragdoll. They share names with the hit and blast
// reactors but are their own classes.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/painting/PaintDecal.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/damage/DamageParameters.h"
#include "game/combat/piercing/PierceReactor.h"
#include "game/effects/core/ThudraTags.h"

namespace bonebox::piercing {

// Hands an IDamageable on the pierced collider's object a damage of the preset, sent by the root
// of the piercer's entity, at the pierce point and facing back out of the wound.
class DealDamage : public PierceReactor {
 public:
  std::string_view Name() const override { return "DEAL DAMAGE"; }
  void SetDamageParameters(DamageParameters* parameters) {
    _damageParameters = engine::AssetRef<DamageParameters>(parameters, "");
  }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_damageParameters", &DealDamage::_damageParameters);
  }

 protected:
  void ReactOnPierce(const PierceData& data) override;

 private:
  engine::AssetRef<DamageParameters> _damageParameters;
};

// Paints the blood decals on the skin and the cloth decals on the clothes of the character whose
// body was pierced, looking along the piercer's travel.
class PaintDecal : public PierceReactor {
 public:
  std::string_view Name() const override { return "PAINT DECAL"; }
  void SetDecals(std::vector<engine::PaintDecal*> blood, std::vector<engine::PaintDecal*> cloth);
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_bloodDecals", &PaintDecal::_bloodDecals);
    f.Field("_clothDecals", &PaintDecal::_clothDecals);
  }

 protected:
  void ReactOnPierce(const PierceData& data) override;

 private:
  std::vector<engine::AssetRef<engine::PaintDecal>> _bloodDecals;
  std::vector<engine::AssetRef<engine::PaintDecal>> _clothDecals;
};

// Plays what the pierced material defines for the piercer's tag (flesh, wood, metal) through the
// effects library.
class PlayPierceEffect : public PierceReactor {
 public:
  static constexpr float kVelocity = 100;
  static constexpr int32_t kPriorityOverride = 100;
  std::string_view Name() const override { return "PLAY HIT EFFECT"; }
  void SetEffect(engine::GameObject* pierceObject, ThudraTag tag) {
    _pierceObject = pierceObject;
    _pierceTag = tag;
  }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_pierceObject", &PlayPierceEffect::_pierceObject);
    f.Field("_pierceTag", &PlayPierceEffect::_pierceTag);
  }

 protected:
  void ReactOnPierce(const PierceData& data) override;

 private:
  engine::Handle<engine::GameObject> _pierceObject;
  ThudraTag _pierceTag;
};

// Unpins the pierced muscle of a ragdoll by the relax value, so the body gives way around the
// piercer.
class RelaxRagdoll : public PierceReactor {
 public:
  std::string_view Name() const override { return "RELAX RAGDOLL"; }
  void SetRelaxValue(float value) { _relaxValue = value; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_relaxValue", &RelaxRagdoll::_relaxValue);
  }

 protected:
  void ReactOnPierce(const PierceData& data) override;

 private:
  float _relaxValue = 0;
};

}  // namespace bonebox::piercing
