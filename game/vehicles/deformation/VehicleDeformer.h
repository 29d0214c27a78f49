#pragma once
// The game's own crash deformer, the one every car of the catalogue carries. A slow continuing
// contact (below minRelativeMagnitude) is ignored, a dent clears the vertex colour's alpha and
// each applied record puts the body's centre of mass back where its colliders say.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/vehicles/deformation/CrashDeformation.h"

namespace bonebox {

class VehicleDeformer : public CrashDeformation {
 public:
  engine::Transform* Center() const override { return _center.Get(); }
  void SetCenter(engine::Transform* center) { _center = center; }
  void CopySettings(const VehicleDeformer& other) { CopyDeformSettings(other); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Center", &VehicleDeformer::_center);
    f.Field("DamageFactor", &VehicleDeformer::_damageFactor);
    f.Field("MaxCollisionMagnitude", &VehicleDeformer::_maxCollisionMagnitude);
    f.Field("MaxImpulseMagnitude", &VehicleDeformer::_maxImpulseMagnitude);
    f.Field("MaxDeformRadiusInMaxMag", &VehicleDeformer::_maxDeformRadiusInMaxMag);
    f.Field("DeformMultiplier", &VehicleDeformer::_deformMultiplier);
    f.Field("DamageDistanceCurve", &VehicleDeformer::_damageDistanceCurve);
    f.Field("MaxContactPoints", &VehicleDeformer::_maxContactPoints);
    f.Field("MaxDamageQueueCount", &VehicleDeformer::_maxDamageQueueCount);
    f.Field("minRelativeMagnitude", &VehicleDeformer::_minRelativeMagnitude);
    f.Field("UseNoise", &VehicleDeformer::_useNoise);
    f.Field("NoiseSize", &VehicleDeformer::_noiseSize);
    f.Field("CalculateNormals", &VehicleDeformer::_calculateNormals);
    f.Field("IgnoreDeformMeshes", &VehicleDeformer::_ignoreDeformMeshes);
    f.Field("IgnoreDeformColliders", &VehicleDeformer::_ignoreDeformColliders);
    f.Field("IgnoreFindInChildsMeshesAndColliders", &VehicleDeformer::_ignoreRoots);
  }

 protected:
  float LeastContinuingSpeed() const override { return _minRelativeMagnitude; }
  engine::Color DentColour() const override { return engine::Color(0, 0, 0, 0); }
  bool ResetsCentreOfMassOnDent() const override { return true; }

 private:
  engine::Handle<engine::Transform> _center;
  float _minRelativeMagnitude = 1;
};

}  // namespace bonebox
