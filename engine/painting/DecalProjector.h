#pragma once
// Stamps one decal into a texture through a mesh's UVs. The decal is a box in front of the hit
// point (right, up and look axes from the paint's rotation); for each triangle near the point
// that faces the paint, the texels its UVs cover inside the decal's footprint are visited, the
// texel's surface point found from its barycentric coordinates, placed in the decal's box and
// the stamp blended in there. Texels just outside a triangle's UVs (up to one texel) are painted
// from the triangle's edge, so UV seams do not show a gap.
#include <cstdint>
#include <span>

#include "engine/math/Types.h"
#include "engine/painting/PaintDecal.h"

namespace engine {

class PaintTexture;

struct DecalFrame {
  Vector3 point{0};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  Vector3 forward{0, 0, 1};  // into the surface
};

struct PaintSurface {
  std::span<const Vector3> positions;  // world space
  std::span<const Vector2> uvs;        // one per position
  std::span<const uint32_t> indices;   // three per triangle
};

struct ProjectionLimits {
  int maxTexels = 0;    // stop after writing this many texels
  bool write = true;    // false measures the paint without changing the texture
};

// Paints the triangles starting at `triangleStarts` (indices into surface.indices); returns the
// number of texels written (or that would be, when not writing).
int ProjectDecal(const PaintSurface& surface, std::span<const uint32_t> triangleStarts, const PaintDecal& decal,
                 const DecalFrame& frame, float pressure, const ProjectionLimits& limits, PaintTexture& target);

}  // namespace engine
