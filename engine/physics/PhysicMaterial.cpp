/*
 * Clamps a surface's friction and bounciness after loading and merges the values of two surfaces
 * into one.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_ASSET(engine::PhysicMaterial, "engine.PhysicMaterial")

namespace engine {

void PhysicMaterial::OnLoaded() {
  // Files may hold anything: keep the values in the range the solver can use.
  if (dynamicFriction < 0 || staticFriction < 0 || bounciness < 0 || bounciness > 1)
    log::Warning("PhysicMaterial '" + address() + "': friction below 0 or bounciness outside 0..1 was clamped");
  // Friction has no upper limit: 1.5 stays, while -0.2 becomes 0.
  dynamicFriction = std::max(0.0f, dynamicFriction);
  staticFriction = std::max(0.0f, staticFriction);
  bounciness = std::clamp(bounciness, 0.0f, 1.0f);
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
  // The enumerators' order is the precedence, so reordering them changes results. Average with
  // Multiply picks Multiply: 0.5 and 0.4 give 0.2.
  switch (std::max(modeA, modeB)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  // Reached only by a value outside the enumerators.
  return (a + b) * 0.5f;
}

}  // namespace engine
