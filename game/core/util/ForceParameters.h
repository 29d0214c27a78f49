#pragma once
// A force preset set on templates (weapons, explosions, throws, movement, test tools): users
// multiply a direction by Force and apply it to a body with ForceMode.
#include "engine/core/Asset.h"
#include "engine/physics/PhysicsTypes.h"

namespace bonebox {

class ForceParameters : public engine::Asset {
 public:
  float Force() const { return _force; }
  engine::ForceMode ForceMode() const { return _forceMode; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_force", &ForceParameters::_force);
    f.Field("_forceMode", &ForceParameters::_forceMode);
  }

 private:
  float _force = 0;
  engine::ForceMode _forceMode = engine::ForceMode::Force;
};

}  // namespace bonebox
