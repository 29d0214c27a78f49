#pragma once
// The reach of an explosive, shared by the templates that name it: the radius and layers of the
// bodies it finds, and how far down it looks for ground to call itself a land explosion.
#include "engine/core/Asset.h"
#include "engine/physics/Physics.h"

namespace bonebox {

class ExplosionParameters : public engine::Asset {
 public:
  float ExplodeRadius() const { return _explodeRadius; }
  // Kept for templates; the land test always runs.
  bool CheckLandWhenExplode() const { return _checkLandWhenExplode; }
  int ExplodeLayerMask() const { return _explodeLayerMask; }
  int LandLayerMask() const { return _landLayerMask; }
  float CheckLandDistance() const { return _checkLandDistance; }

  // For explosives assembled in code.
  void Set(float radius, int explodeMask, int landMask, float landDistance) {
    _explodeRadius = radius;
    _explodeLayerMask = explodeMask;
    _landLayerMask = landMask;
    _checkLandDistance = landDistance;
  }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("ExplodeRadius", &ExplosionParameters::_explodeRadius);
    f.Field("CheckLandWhenExplode", &ExplosionParameters::_checkLandWhenExplode);
    f.Field("ExplodeLayerMask", &ExplosionParameters::_explodeLayerMask);
    f.Field("LandLayerMask", &ExplosionParameters::_landLayerMask);
    f.Field("CheckLandDistance", &ExplosionParameters::_checkLandDistance);
  }

 private:
  float _explodeRadius = 5;
  bool _checkLandWhenExplode = true;
  int _explodeLayerMask = engine::Physics::kAllLayers;
  int _landLayerMask = engine::Physics::kAllLayers;
  float _checkLandDistance = 1;
};

}  // namespace bonebox
