#pragma once
// Loads templates and data assets by address, caching each successful load for the run, and
// instantiates templates. Every spawned thing and every window is loaded through it.
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/math/Types.h"

namespace bonebox {

class IAssetProvider {
 public:
  virtual ~IAssetProvider() = default;

  // An object made from the template at `path`, placed at `at` with no rotation and no parent.
  virtual engine::Task<engine::GameObject*> Instantiate(const std::string& path, const engine::Vector3& at) = 0;
  // The same at the template's own pose. Completes with null when the template cannot be loaded.
  virtual engine::Task<engine::GameObject*> Instantiate(const std::string& path) = 0;
  // Releases every load and forgets the cache.
  virtual void Cleanup() = 0;
  // Starts the store's load of one asset type (the store picks its loader by type: templates,
  // data assets, sounds...).
  using StartLoad = engine::AssetHandle<engine::Asset> (*)(engine::AssetStore& store, const std::string& address);

  // Completes with the asset, or with null when it cannot be loaded (the next request retries).
  virtual engine::Task<engine::Asset*> LoadAsset(const std::string& address, StartLoad start) = 0;
  virtual void Initialize() = 0;

  // Asset references are addresses in this engine, so one form serves both kinds of load.
  template <class T>
  engine::Task<T*> Load(std::string address) {
    engine::Asset* asset = co_await LoadAsset(address, &StartLoadOf<T>);
    co_return dynamic_cast<T*>(asset);
  }

  template <class T>
  static engine::AssetHandle<engine::Asset> StartLoadOf(engine::AssetStore& store, const std::string& address) {
    return engine::AssetHandle<engine::Asset>(&store, address, store.LoadAsync<T>(address).Completion());
  }
};

}  // namespace bonebox
