#include "engine/physics2d/PhysicsMaterial2D.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_ASSET(engine::PhysicsMaterial2D, "engine.PhysicsMaterial2D")

namespace engine {

void PhysicsMaterial2D::OnLoaded() {
  // Values come from files: keep them in range rather than let Box2D misbehave.
  if (!std::isfinite(friction) || friction < 0) {
    log::Warning("PhysicsMaterial2D: friction must be a non-negative number; using 0.4");
    friction = 0.4f;
  }
  if (!std::isfinite(bounciness) || bounciness < 0 || bounciness > 1) {
    log::Warning("PhysicsMaterial2D: bounciness must be between 0 and 1; clamped");
    bounciness = std::isfinite(bounciness) ? std::clamp(bounciness, 0.0f, 1.0f) : 0.0f;
  }
}

}  // namespace engine
