#pragma once
// How limbs come off in an explosion, shared by the templates that name it. Only the radius is
// read: a part tears off when its closest point lies within it of the centre.
#include <cstdint>

#include "engine/core/Asset.h"

namespace bonebox {

// Stored in data files by number.
enum class LimbDetachType : int32_t { Cut = 0, Tear = 1 };

class DetachParameters : public engine::Asset {
 public:
  bonebox::LimbDetachType LimbDetachType() const { return _limbDetachType; }
  float LimbDetachRadius() const { return _limbDetachRadius; }
  void SetLimbDetachRadius(float radius) { _limbDetachRadius = radius; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("LimbDetachType", &DetachParameters::_limbDetachType);
    f.Field("LimbDetachRadius", &DetachParameters::_limbDetachRadius);
  }

 private:
  bonebox::LimbDetachType _limbDetachType = bonebox::LimbDetachType::Cut;
  float _limbDetachRadius = 0.01f;
};

}  // namespace bonebox
