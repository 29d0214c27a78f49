/*
 * Measures distance from rest without sign: an axis at -0.7 gives 0.7, so it counts as pressed.
 */
#include "engine/input/InputControl.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

float InputControl::Magnitude() const {
  return kind == InputControlKind::Vector2 ? glm::length(value) : std::fabs(value.x);
}

}  // namespace engine
