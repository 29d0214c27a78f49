#pragma once
// Which cell of a terrain's square weight map lies under a world point. Terrains are axis-aligned:
// only the terrain's position and size matter, never its rotation or scale.
#include "engine/math/Types.h"

namespace engine {

struct AlphamapCell {
  int x = 0;
  int z = 0;

  bool operator==(const AlphamapCell&) const = default;
};

// Each axis is (point - position) / size × resolution, truncated toward zero and clamped to
// 0..resolution-1, so points beyond the terrain read its nearest edge cell. A non-finite
// coordinate or a size that is not positive reads cell 0 on that axis.
AlphamapCell WorldToAlphamapCell(const Vector3& point, const Vector3& terrainPosition, const Vector3& terrainSize,
                                 int resolution);

}  // namespace engine
