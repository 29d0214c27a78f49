#pragma once
// Smooth coherent noise for organic variation (dents, wobble). Deterministic: the same point
// always gives the same value.

namespace engine::math {

// Improved Perlin noise in the plane, remapped to about [0, 1]: 0.5 on every integer lattice
// point, varying smoothly over roughly one unit.
float PerlinNoise(float x, float y);

}  // namespace engine::math
