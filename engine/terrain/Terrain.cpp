/*
 * Finds the weight-map cell under a world point from the object's position and the data's size and
 * resolution.
 */
#include "engine/terrain/Terrain.h"

#include "engine/core/Transform.h"
#include "engine/terrain/AlphamapCell.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::Terrain, "engine.Terrain")

namespace engine {

Vector3 Terrain::GetPosition() const { return transform().position(); }

AlphamapCell Terrain::WorldToAlphamapCell(const Vector3& worldPoint) const {
  const TerrainData* data = _terrainData.get();
  // The engine:: prefix is needed because this member hides the free function of the same name.
  return data ? engine::WorldToAlphamapCell(worldPoint, GetPosition(), data->size(), data->alphamapResolution())
              : AlphamapCell{};
}

}  // namespace engine
