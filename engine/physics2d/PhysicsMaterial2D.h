#pragma once
// Surface of a 2D collider. Box2D mixes two surfaces as sqrt(fa·fb) for friction and the larger
// bounciness.
#include "engine/core/Asset.h"

namespace engine {

class PhysicsMaterial2D : public Asset {
 public:
  float friction = 0.4f;
  float bounciness = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("friction", &PhysicsMaterial2D::friction);
    f.Field("bounciness", &PhysicsMaterial2D::bounciness);
  }
  void OnLoaded() override;
};

}  // namespace engine
