/*
 * Finds which materials cover a terrain point from the weight of each terrain layer there. The
 * material list runs parallel to the terrain's layers, so entry i belongs to layer i. Weights and
 * terrain size are cached by RefreshCachedAlphamaps, at set-up or on the first query that finds
 * data, and later queries read that cache. Changes to the terrain's weights or size therefore need
 * another refresh. The composition query also uses a shared scratch buffer, so two such calls on
 * one object must not overlap.
 */
#include "game/effects/core/ThudraTerrain.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/effects/core/Extensions.h"

namespace bonebox {

void ThudraTerrain::SetTerrainMaterials(std::vector<ThudraMaterialBase*> materials) {
  _terrainMaterials.clear();
  // Null materials are kept as empty references; dropping them would shift later materials onto
  // the wrong layers.
  for (ThudraMaterialBase* m : materials) _terrainMaterials.emplace_back(m, m ? m->address() : std::string());
}

void ThudraTerrain::SetTerrain(engine::Terrain* terrain) {
  _terrain = terrain;
  // Cleared before the refresh, so if the new terrain has no data or invalid data, queries do not
  // go on using the old terrain's weights.
  _cached = false;
  if (TerrainData()) RefreshCachedAlphamaps();
}

void ThudraTerrain::Awake() {
  if (!_terrain.Get()) _terrain = gameObject().GetComponent<engine::Terrain>();
  // Missing data is no error at this stage, since EnsureCache tries again at the first query.
  if (TerrainData()) RefreshCachedAlphamaps();
}

const engine::TerrainData* ThudraTerrain::TerrainData() const {
  const engine::Terrain* terrain = _terrain.Get();
  return terrain ? terrain->terrainData() : nullptr;
}

void ThudraTerrain::RefreshCachedAlphamaps() {
  const engine::TerrainData* data = TerrainData();
  if (!data) {
    engine::log::Error("Cannot refresh cached alphamaps for ThudraTerrain " + gameObject().name() +
                       " because it has no TerrainData.");
    return;
  }
  // Data built outside the checked loaders could still be inconsistent: never cache it.
  if (engine::Status valid = data->Validate(); !valid) {
    engine::log::Error("Cannot refresh cached alphamaps for ThudraTerrain " + gameObject().name() +
                       " because its TerrainData is invalid: " + valid.error() + ".");
    return;
  }
  const int res = data->alphamapResolution();
  cachedAlphamaps = data->GetAlphamaps(0, 0, res, res);
  _cachedSize = data->size();
  // One scratch entry per layer is set aside here, so composition queries need not allocate it.
  compositionBuffer.assign(static_cast<size_t>(data->alphamapLayers()), ThudraMaterialComposition());
  _cached = true;
  CheckMaterialsAgainstLayers(*data);
}

void ThudraTerrain::CheckMaterialsAgainstLayers(const engine::TerrainData& data) const {
  const size_t layers = static_cast<size_t>(data.alphamapLayers());
  const size_t materials = _terrainMaterials.size();
  const std::string counts = " has " + std::to_string(materials) + " materials for " + std::to_string(layers) +
                             " terrain layers; ";
  if (materials < layers)
    engine::log::Error("ThudraTerrain " + gameObject().name() + counts + "the layers past the list have no material.");
  else if (materials > layers)
    engine::log::Warning("ThudraTerrain " + gameObject().name() + counts + "the extra materials are never used.");
  // Stops at the shorter of the two lists, as both the material and the layer name are looked up
  // by i.
  for (size_t i = 0; i < std::min(materials, layers); ++i)
    if (!_terrainMaterials[i])
      engine::log::Error("ThudraTerrain " + gameObject().name() + " has no material for terrain layer " +
                         std::to_string(i) + " (\"" + data.terrainLayers()[i].name + "\").");
}

void ThudraTerrain::SyncTerrainLayersAndMaterialsList() {
  const engine::TerrainData* data = TerrainData();
  if (!data) {
    engine::log::Error("Cannot sync terrain layers and materials for ThudraTerrain " + gameObject().name() +
                       " because it has no TerrainData.");
    return;
  }
  // Materials already set keep their layers: going from 3 to 5 layers adds two empty references,
  // and going from 5 to 3 drops the last two.
  _terrainMaterials.resize(static_cast<size_t>(data->alphamapLayers()));
}

bool ThudraTerrain::EnsureCache(const char* query) {
  if (!TerrainData()) {
    engine::log::Error(std::string("Cannot ") + query + " for ThudraTerrain " + gameObject().name() +
                       " because it has no TerrainData.");
    return false;
  }
  // Terrain data given to the terrain after set-up is copied on first use.
  if (!_cached) RefreshCachedAlphamaps();
  // Still false when the data failed validation; the next query then tries, and logs, again.
  return _cached;
}

// Call only after EnsureCache has returned true: this follows the terrain handle without a null
// check and relies on the cached size and weights.
engine::AlphamapCell ThudraTerrain::CellOf(const engine::Vector3& point) const {
  // The weight map is square: its first dimension serves both axes.
  return engine::WorldToAlphamapCell(point, _terrain.Get()->GetPosition(), _cachedSize, cachedAlphamaps.height);
}

IThudraMaterial* ThudraTerrain::LayerMaterial(int layer) const {
  // The material list can be shorter than the layer list, so a layer past its end counts as having
  // no material.
  if (layer < 0 || static_cast<size_t>(layer) >= _terrainMaterials.size()) return nullptr;
  return _terrainMaterials[static_cast<size_t>(layer)].get();
}

int ThudraTerrain::GetMaterialCompositionNonAlloc(const engine::Vector3& point,
                                                  std::span<ThudraMaterialComposition> results) {
  if (!EnsureCache("get material composition")) return 0;
  std::span<ThudraMaterialComposition> buffer(compositionBuffer);
  const size_t count = std::min(results.size(), buffer.size());
  // The last call left the buffer sorted and filled; without this reset, the search below would
  // match old materials and add to old weights.
  for (auto& entry : buffer) entry = ThudraMaterialComposition();
  const engine::AlphamapCell cell = CellOf(point);
  float total = 0;
  for (size_t i = 0; i < buffer.size(); ++i) {
    IThudraMaterial* m = LayerMaterial(static_cast<int>(i));
    const float w = cachedAlphamaps.At(cell.z, cell.x, static_cast<int>(i));
    // A material used by several layers is merged into its first entry. A layer without a
    // material keeps its own entry, which callers skip.
    const int existing =
        m ? Extensions::IndexOf(buffer, [m](const ThudraMaterialComposition& c) { return c.Material == m; }) : -1;
    if (existing >= 0) {
      // The merged layer's own entry stays empty with weight 0. With room for all three layers,
      // weights 0.5, 0.2 and 0.3 for materials A, B and A give A 0.8, B 0.2 and one empty entry.
      buffer[static_cast<size_t>(existing)].CompositionValue += w;
    } else {
      buffer[i] = ThudraMaterialComposition(m, w);
    }
    if (i < count) total += w;
  }
  // Greatest weight comes first, and the stable sort keeps equal weights in layer order, so ties
  // give the same result on every call.
  std::stable_sort(buffer.begin(), buffer.end(), [](const ThudraMaterialComposition& a, const ThudraMaterialComposition& b) {
    return a.CompositionValue > b.CompositionValue;
  });
  for (size_t i = 0; i < count; ++i) {
    // The test for 0 avoids dividing by zero where the summed weights are 0; the shares are then
    // all 0.
    buffer[i].CompositionValue = total != 0 ? std::clamp(buffer[i].CompositionValue / total, 0.0f, 1.0f) : 0.0f;
    results[i] = buffer[i];
  }
  // This counts entries written, not materials found, so entries with a null material or a share
  // of 0 are included.
  return static_cast<int>(count);
}

// Layers are compared one by one, without merging those that share a material. For weights 0.4,
// 0.3 and 0.3 with materials A, B and B this returns A, although the composition query, given room
// for all three, ranks B first with 0.6.
IThudraMaterial* ThudraTerrain::GetPrimaryMaterial(const engine::Vector3& point) {
  if (!EnsureCache("get primary material")) return nullptr;
  const engine::AlphamapCell cell = CellOf(point);
  // The first of equal greatest weights wins; all weights 0 means no material.
  int best = -1;
  // Starting at 0 with a strict comparison is what leaves best at -1 when no layer has a positive
  // weight.
  float bestWeight = 0;
  for (int layer = 0; layer < cachedAlphamaps.layers; ++layer) {
    const float w = cachedAlphamaps.At(cell.z, cell.x, layer);
    if (w > bestWeight) {
      best = layer;
      bestWeight = w;
    }
  }
  // The winning layer may itself have no material; the result is then null, with no fallback to
  // the next heaviest layer.
  return best >= 0 ? LayerMaterial(best) : nullptr;
}

// With no point to look up, the first list entry stands for the whole terrain; neither the cache
// nor the terrain data is needed.
IThudraMaterial* ThudraTerrain::GetPrimaryMaterial() {
  return _terrainMaterials.empty() ? nullptr : _terrainMaterials[0].get();
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraTerrain, "bonebox.ThudraTerrain")
