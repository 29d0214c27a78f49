#pragma once
// How hard a prop or weapon must strike a ragdoll's muscle to knock it loose, and how loose:
// the least relative speed (m/s, a strike must exceed it), the unpin amount the muscle takes and
// the push along the striking object's forward axis (an impulse in N·s, like every puppet hit).
#include "engine/core/Asset.h"

namespace bonebox {

class UnpinParameters : public engine::Asset {
 public:
  float MinMagnitude() const { return _minMagnitude; }
  float Unpin() const { return _unpin; }
  float Force() const { return _force; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_minMagnitude", &UnpinParameters::_minMagnitude);
    f.Field("_unpin", &UnpinParameters::_unpin);
    f.Field("_force", &UnpinParameters::_force);
  }

 private:
  float _minMagnitude = 0;
  float _unpin = 0;
  float _force = 0;
};

}  // namespace bonebox
