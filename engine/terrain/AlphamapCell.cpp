#include "engine/terrain/AlphamapCell.h"

#include <cmath>

namespace engine {
namespace {

int CellOnAxis(float point, float origin, float size, int resolution) {
  if (resolution <= 0 || !(size > 0)) return 0;
  const float f = (point - origin) / size * static_cast<float>(resolution);
  // Compared as floats first: converting an out-of-range or NaN float to int is undefined.
  if (!(f > 0)) return 0;
  if (f >= static_cast<float>(resolution - 1)) return resolution - 1;
  return static_cast<int>(f);
}

}  // namespace

AlphamapCell WorldToAlphamapCell(const Vector3& point, const Vector3& terrainPosition, const Vector3& terrainSize,
                                 int resolution) {
  return AlphamapCell{CellOnAxis(point.x, terrainPosition.x, terrainSize.x, resolution),
                      CellOnAxis(point.z, terrainPosition.z, terrainSize.z, resolution)};
}

}  // namespace engine
