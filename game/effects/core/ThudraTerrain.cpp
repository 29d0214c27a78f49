#include "game/effects/core/ThudraTerrain.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "game/effects/core/Extensions.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void ThudraTerrain::SetTerrainMaterials(std::vector<ThudraMaterialBase*> materials) {
  _terrainMaterials.clear();
  for (ThudraMaterialBase* m : materials)
    _terrainMaterials.emplace_back(m, m ? m->address() : std::string());
}

void ThudraTerrain::Awake() {
  if (_terrain) RefreshCachedAlphamaps();
}

void ThudraTerrain::RefreshCachedAlphamaps() {
  if (!_terrain) {
    engine::log::Error("Cannot refresh cached alphamaps for ThudraTerrain " + gameObject().name() +
                       " because it has no TerrainData.");
    return;
  }
  const TerrainData& live = *_terrain;
  const size_t expected = static_cast<size_t>(std::max(live.alphamapResolution, 0)) *
                          static_cast<size_t>(std::max(live.alphamapResolution, 0)) *
                          static_cast<size_t>(std::max(live.alphamapLayers, 0));
  if (live.alphamapResolution <= 0 || live.alphamapLayers <= 0 || live.alphamaps.size() != expected) {
    engine::log::Error("Cannot refresh cached alphamaps for ThudraTerrain " + gameObject().name() +
                       " because its TerrainData is malformed.");
    return;
  }
  cachedAlphamaps = live;
  compositionBuffer.assign(static_cast<size_t>(live.alphamapLayers), ThudraMaterialComposition());
  if (_terrainMaterials.size() < compositionBuffer.size())
    engine::log::Error("ThudraTerrain " + gameObject().name() + " has fewer materials than terrain layers; the missing "
                       "layers have no material.");
}

void ThudraTerrain::SyncTerrainLayersAndMaterialsList() {
  if (!_terrain) {
    engine::log::Error("Cannot sync terrain layers and materials for ThudraTerrain " + gameObject().name() +
                       " because it has no TerrainData.");
    return;
  }
  _terrainMaterials.resize(static_cast<size_t>(std::max(_terrain->alphamapLayers, 0)));
}

void ThudraTerrain::CellOf(const engine::Vector3& point, int& x, int& z) const {
  const int res = cachedAlphamaps.alphamapResolution;
  const engine::Vector3& p0 = cachedAlphamaps.position;
  const engine::Vector3& s = cachedAlphamaps.size;
  const float fx = s.x != 0 ? (point.x - p0.x) / s.x * static_cast<float>(res) : 0.0f;
  const float fz = s.z != 0 ? (point.z - p0.z) / s.z * static_cast<float>(res) : 0.0f;
  // Truncated toward zero, then clamped: points off the terrain use its nearest edge cell.
  x = std::clamp(static_cast<int>(std::trunc(std::clamp(fx, -1e9f, 1e9f))), 0, res - 1);
  z = std::clamp(static_cast<int>(std::trunc(std::clamp(fz, -1e9f, 1e9f))), 0, res - 1);
}

IThudraMaterial* ThudraTerrain::LayerMaterial(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= _terrainMaterials.size()) return nullptr;
  return _terrainMaterials[static_cast<size_t>(layer)].get();
}

int ThudraTerrain::GetMaterialCompositionNonAlloc(const engine::Vector3& point,
                                                  std::span<ThudraMaterialComposition> results) {
  if (!_terrain || compositionBuffer.empty()) {
    engine::log::Error("Cannot get material composition for ThudraTerrain " + gameObject().name() +
                       " because it has no TerrainData.");
    return 0;
  }
  std::span<ThudraMaterialComposition> buffer(compositionBuffer);
  const size_t count = std::min(results.size(), buffer.size());
  for (auto& entry : buffer) entry = ThudraMaterialComposition();
  int x = 0, z = 0;
  CellOf(point, x, z);
  float total = 0;
  for (size_t i = 0; i < buffer.size(); ++i) {
    IThudraMaterial* m = LayerMaterial(static_cast<int>(i));
    const float w = cachedAlphamaps.Weight(z, x, static_cast<int>(i));
    // A material used by several layers is merged into its first entry.
    const int existing = m ? Extensions::IndexOf(buffer, [m](const ThudraMaterialComposition& c) { return c.Material == m; }) : -1;
    if (existing >= 0) {
      buffer[static_cast<size_t>(existing)].CompositionValue += w;
    } else {
      buffer[i] = ThudraMaterialComposition(m, w);
    }
    if (i < count) total += w;
  }
  std::stable_sort(buffer.begin(), buffer.end(), [](const ThudraMaterialComposition& a, const ThudraMaterialComposition& b) {
    return a.CompositionValue > b.CompositionValue;
  });
  for (size_t i = 0; i < count; ++i) {
    buffer[i].CompositionValue = total != 0 ? std::clamp(buffer[i].CompositionValue / total, 0.0f, 1.0f) : 0.0f;
    results[i] = buffer[i];
  }
  return static_cast<int>(count);
}

IThudraMaterial* ThudraTerrain::GetPrimaryMaterial(const engine::Vector3& point) {
  if (!_terrain || compositionBuffer.empty()) {
    engine::log::Error("Cannot get primary material for ThudraTerrain " + gameObject().name() +
                       " because it has no TerrainData.");
    return nullptr;
  }
  int x = 0, z = 0;
  CellOf(point, x, z);
  int best = -1;
  float bestWeight = 0;
  for (int layer = 0; layer < cachedAlphamaps.alphamapLayers; ++layer) {
    const float w = cachedAlphamaps.Weight(z, x, layer);
    if (w > bestWeight) {
      best = layer;
      bestWeight = w;
    }
  }
  return best >= 0 ? LayerMaterial(best) : nullptr;
}

IThudraMaterial* ThudraTerrain::GetPrimaryMaterial() { return _terrainMaterials.empty() ? nullptr : _terrainMaterials[0].get(); }

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraTerrain, "bonebox.ThudraTerrain")
