#pragma once
// A terrain whose materials follow its painted layers: at a point, each layer's weight is that
// layer material's share. The engine has no terrain yet, so the painted data comes as a plain
// `TerrainData` record (what a terrain component would hand over); no shipped content uses it.
#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/serialization/FieldCodec.h"
#include "game/effects/core/ThudraMaterial.h"
#include "game/effects/core/ThudraObjectBase.h"

namespace bonebox {

struct TerrainData {
  int alphamapResolution = 0;  // cells per side of the square weight map
  int alphamapLayers = 0;
  std::vector<float> alphamaps;  // [z cell][x cell][layer], row-major
  engine::Vector3 position{0};   // the terrain's corner
  engine::Vector3 size{1};

  float Weight(int z, int x, int layer) const {
    return alphamaps[(static_cast<size_t>(z) * static_cast<size_t>(alphamapResolution) + static_cast<size_t>(x)) *
                         static_cast<size_t>(alphamapLayers) +
                     static_cast<size_t>(layer)];
  }
};

class ThudraTerrain : public ThudraObjectBase {
 public:
  const TerrainData* Terrain() const { return _terrain.get(); }
  void SetTerrain(std::shared_ptr<const TerrainData> terrain) { _terrain = std::move(terrain); }
  const std::vector<engine::AssetRef<ThudraMaterialBase>>& TerrainMaterials() const { return _terrainMaterials; }
  void SetTerrainMaterials(std::vector<ThudraMaterialBase*> materials);

  // Copies the layer weights; later repainting is seen only after another call.
  void RefreshCachedAlphamaps();
  // Pads or cuts the material list to one entry per layer.
  void SyncTerrainLayersAndMaterialsList();

  int GetMaterialCompositionNonAlloc(const engine::Vector3& point, std::span<ThudraMaterialComposition> results) override;
  IThudraMaterial* GetPrimaryMaterial(const engine::Vector3& point) override;
  IThudraMaterial* GetPrimaryMaterial() override;

  void Awake() override;

  template <class L>
  static void DeclareFields(L& f) {
    ThudraObjectBase::DeclareFields(f);
    f.Field("terrainMaterials", &ThudraTerrain::_terrainMaterials);
  }

 private:
  void CellOf(const engine::Vector3& point, int& x, int& z) const;
  // The material of a layer; none past the end of the list (a configuration error).
  IThudraMaterial* LayerMaterial(int layer) const;

  std::shared_ptr<const TerrainData> _terrain;
  std::vector<engine::AssetRef<ThudraMaterialBase>> _terrainMaterials;
  TerrainData cachedAlphamaps;
  std::vector<ThudraMaterialComposition> compositionBuffer;
};

}  // namespace bonebox
