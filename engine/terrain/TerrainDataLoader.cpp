// Terrain data by address ("Terrains/Meadow" is content/Terrains/Meadow.json), checked as it
// loads: a file that does not add up is a load error, never a terrain that reads past its map.
#include "engine/assets/AssetStore.h"
#include "engine/platform/Files.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

Result<std::unique_ptr<TerrainData>> TerrainData::FromJson(const std::string& text, const std::string& file) {
  // Terrain data names no other asset, so no resolver is needed.
  auto loaded = LoadDataAsset(text, file, AssetResolver{});
  if (!loaded) return Error{loaded.error()};
  std::unique_ptr<Asset> asset = std::move(loaded).value();
  auto* data = dynamic_cast<TerrainData*>(asset.get());
  if (!data) return Error{file + ": $.$type: terrain data must be \"engine.TerrainData\""};
  if (Status valid = data->Validate(); !valid) return Error{file + ": " + valid.error()};
  asset.release();
  return std::unique_ptr<TerrainData>(data);
}

namespace {

// Weight maps are long lists of numbers: allow more text than an ordinary data asset.
constexpr size_t kMaxTerrainFileBytes = 64u * 1024u * 1024u;

[[maybe_unused]] const bool kRegistered = AssetStore::RegisterDefaultLoader<TerrainData>(
    [](const std::string& address, AssetStore& store) -> Result<std::unique_ptr<Asset>> {
      const auto path = store.ResolvePath(address, {".json"});
      if (path.empty()) return Error{"No terrain data at address \"" + address + "\""};
      auto text = files::ReadText(path, kMaxTerrainFileBytes);
      if (!text) return Error{text.error()};
      auto data = TerrainData::FromJson(*text, path.string());
      if (!data) return Error{data.error()};
      return std::unique_ptr<Asset>(std::move(data).value());
    });

}  // namespace
}  // namespace engine
