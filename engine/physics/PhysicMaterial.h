#pragma once
// Surface properties of a collider: friction and bounciness, and how two surfaces combine them.
#include <cstdint>

#include "engine/core/Asset.h"

namespace engine {

// When two colliders combine differently, the higher mode wins: Maximum > Multiply > Minimum > Average.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

class PhysicMaterial : public Asset {
 public:
  PhysicMaterial() = default;

  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("dynamicFriction", &PhysicMaterial::dynamicFriction);
    f.Field("staticFriction", &PhysicMaterial::staticFriction);
    f.Field("bounciness", &PhysicMaterial::bounciness);
    f.Field("frictionCombine", &PhysicMaterial::frictionCombine);
    f.Field("bounceCombine", &PhysicMaterial::bounceCombine);
  }
  void OnLoaded() override;

  // Combines two values under the winning mode of the two.
  static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace engine
