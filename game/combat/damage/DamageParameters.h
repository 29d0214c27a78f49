#pragma once
// A damage preset shared by the templates that name it: how much, of which kind.
#include <vector>

#include "engine/core/Asset.h"
#include "game/combat/damage/Damage.h"

namespace bonebox {

class DamageParameters : public engine::Asset {
 public:
  float DamageCount() const { return _damageCount; }
  bonebox::DamageType DamageType() const { return _damageType; }
  const std::vector<DamageConsequence>& DamageConsequences() const { return _damageConsequences; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_damageCount", &DamageParameters::_damageCount);
    f.Field("_damageType", &DamageParameters::_damageType);
    f.Field("_damageConsequences", &DamageParameters::_damageConsequences);
  }

 private:
  float _damageCount = 0;
  bonebox::DamageType _damageType = bonebox::DamageType::None;
  std::vector<DamageConsequence> _damageConsequences;
};

}  // namespace bonebox
