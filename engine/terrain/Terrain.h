#pragma once
// A terrain in the scene: it places its TerrainData at its object's position. Terrains are
// axis-aligned, so the object's rotation and scale do not apply to them.
#include "engine/core/Component.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

class Terrain : public Component {
 public:
  TerrainData* terrainData() const { return _terrainData.get(); }
  void SetTerrainData(TerrainData* data) { _terrainData = AssetRef<TerrainData>(data, data ? data->address() : ""); }
  // The terrain's corner of smallest X and Z, in world space.
  Vector3 GetPosition() const;
  // The weight-map cell under a world point; cell 0 on both axes without terrain data.
  AlphamapCell WorldToAlphamapCell(const Vector3& worldPoint) const;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("terrainData", &Terrain::_terrainData);
  }

 private:
  AssetRef<TerrainData> _terrainData;
};

}  // namespace engine
