#pragma once
// A terrain whose materials follow its painted layers: at a point, each layer's weight is that
// layer material's share. The weights are copied from the terrain once (at set-up, or on
// request), so play never reads the live terrain data; later repainting shows after another
// RefreshCachedAlphamaps().
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/terrain/AlphamapWeights.h"
#include "engine/terrain/Terrain.h"
#include "game/effects/core/ThudraMaterial.h"
#include "game/effects/core/ThudraObjectBase.h"

namespace bonebox {

class ThudraTerrain : public ThudraObjectBase {
 public:
  engine::Terrain* Terrain() const { return _terrain.Get(); }
  // Takes another terrain and copies its weights at once (when it has terrain data).
  void SetTerrain(engine::Terrain* terrain);
  // One material per terrain layer, in layer order.
  const std::vector<engine::AssetRef<ThudraMaterialBase>>& TerrainMaterials() const { return _terrainMaterials; }
  void SetTerrainMaterials(std::vector<ThudraMaterialBase*> materials);

  // Copies the layer weights and checks the material list against the terrain's layers.
  void RefreshCachedAlphamaps();
  // Pads or cuts the material list to one entry per layer.
  void SyncTerrainLayersAndMaterialsList();

  int GetMaterialCompositionNonAlloc(const engine::Vector3& point, std::span<ThudraMaterialComposition> results) override;
  IThudraMaterial* GetPrimaryMaterial(const engine::Vector3& point) override;
  IThudraMaterial* GetPrimaryMaterial() override;

  // Without a terrain set, the one on the same object is used.
  void Awake() override;

  template <class L>
  static void DeclareFields(L& f) {
    ThudraObjectBase::DeclareFields(f);
    f.Field("terrain", &ThudraTerrain::_terrain);
    f.Field("terrainMaterials", &ThudraTerrain::_terrainMaterials);
  }

 private:
  const engine::TerrainData* TerrainData() const;
  // False, after one error line, when there is no terrain data or its weights cannot be cached.
  bool EnsureCache(const char* query);
  void CheckMaterialsAgainstLayers(const engine::TerrainData& data) const;
  engine::AlphamapCell CellOf(const engine::Vector3& point) const;
  // The material of a layer; none past the end of the list (a configuration error).
  IThudraMaterial* LayerMaterial(int layer) const;

  engine::Handle<engine::Terrain> _terrain;
  std::vector<engine::AssetRef<ThudraMaterialBase>> _terrainMaterials;
  engine::AlphamapWeights cachedAlphamaps;
  engine::Vector3 _cachedSize{1};
  bool _cached = false;
  std::vector<ThudraMaterialComposition> compositionBuffer;
};

}  // namespace bonebox
