#pragma once
// The shot reactor "DEFORM VEHICLE": a shot that reaches a body carrying a vehicle deformer (on
// it or above it) queues one dent on that deformer. The dent is built from the deformer alone, at
// its Center, so it is the same wherever the car was hit.
#include <string_view>

#include "game/combat/shotreactors/ShotReactor.h"
#include "game/vehicles/deformation/DamageData.h"

namespace bonebox {

class CrashDeformation;

// The same dent for any weapon: at the deformer's Center, pushing along all three axes.
DamageData DeformRecord(const CrashDeformation& deformer, float force, float multiplier, float massFactor);

class DeformVehicleAfterShot : public ShotReactor {
 public:
  std::string_view Name() const override { return "DEFORM VEHICLE"; }
  void SetSettings(float force, float multiplier, float massFactor) {
    _deformForce = force;
    _deformMultiplier = multiplier;
    _massFactor = massFactor;
  }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_deformForce", &DeformVehicleAfterShot::_deformForce);
    f.Field("_deformRadius", &DeformVehicleAfterShot::_deformRadius);
    f.Field("_deformMultiplier", &DeformVehicleAfterShot::_deformMultiplier);
    f.Field("_massFactor", &DeformVehicleAfterShot::_massFactor);
  }

 protected:
  void ReactOnShot(const ShotData& shotData) override;

 private:
  float _deformForce = 10;
  float _deformRadius = 1;  // a template setting that no dent reads
  float _deformMultiplier = 1;
  float _massFactor = 1;
};

}  // namespace bonebox
