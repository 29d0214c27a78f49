#pragma once
// An effect record held by weapon effects; the catalogue does not load these.
#include <string>

#include "engine/core/Asset.h"

namespace bonebox {

class EffectEntity : public engine::Asset {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("EffectPrefab", &EffectEntity::EffectPrefab);
  }

  // The address of the effect's template.
  std::string EffectPrefab;
};

}  // namespace bonebox
