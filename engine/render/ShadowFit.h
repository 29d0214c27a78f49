#pragma once
// Where one of the sun's shadow maps lies: an orthographic box seen along the sun's direction,
// fitted to what can show a shadow in this camera's view. Across the sun its sides hold the part
// of the view from `fromDistance` to `toDistance` metres in front of the camera, cut down to the
// box around everything drawn (sky far above a ground plane needs no texels); along the sun it
// holds everything drawn, so a caster between the sun and the view is never clipped away. A few
// texels of room are left around the slice, for filtering at its edges. The box's size moves in half-metre steps
// and its corner in whole texels, so shadows hold still while the camera moves.
#include <glm/mat4x4.hpp>

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

namespace engine {

struct ShadowFit {
  bool empty = true;             // nothing drawn lies in the shadowed part of the view
  glm::mat4 lightViewProj{1};    // world to the map's clip space
  float texelMetres = 0;         // the longer side of one texel on the ground, across the sun
  float depthMetres = 0;         // from the box's near face to its far face, along the sun
};

// `sunDirection` is the way the light travels (any length; zero means straight down).
ShadowFit FitSunShadow(const glm::mat4& view, const glm::mat4& projection, const Vector3& sunDirection,
                       const Bounds& drawn, float fromDistance, float toDistance, int resolution);

}  // namespace engine
