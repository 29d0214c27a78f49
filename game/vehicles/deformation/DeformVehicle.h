#pragma once
// The explosion reactor "DEFORM VEHICLE": every vehicle the blast reaches (a body carrying a
// vehicle deformer, on it or above it) takes one dent, however many of its colliders were in
// reach. Like the shot's, the dent is built from the deformer alone, at its Center.
#include <string_view>

#include "game/combat/explosions/ExplodeReactor.h"

namespace bonebox::explosions {

class DeformVehicle : public ExplodeReactor {
 public:
  std::string_view Name() const override { return "DEFORM VEHICLE"; }
  void ReactOnExplode(const ExplosionData& data) override;
  void SetSettings(float force, float multiplier, float massFactor) {
    _deformForce = force;
    _deformMultiplier = multiplier;
    _massFactor = massFactor;
  }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_deformForce", &DeformVehicle::_deformForce);
    f.Field("_deformRadius", &DeformVehicle::_deformRadius);
    f.Field("_deformMultiplier", &DeformVehicle::_deformMultiplier);
    f.Field("_massFactor", &DeformVehicle::_massFactor);
  }

 private:
  float _deformForce = 10;
  float _deformRadius = 1;  // a template setting that no dent reads
  float _deformMultiplier = 1;
  float _massFactor = 1;
};

}  // namespace bonebox::explosions
