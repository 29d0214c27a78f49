#pragma once
// The asset provider over the engine's asset store. Only successful loads are cached; a failure
// releases its handle so that the next request loads again. Requests for a key whose load is still
// in flight share that load, so one key never has two loads running.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "game/core/catalogue/IAssetProvider.h"

namespace bonebox {

class AssetProviderService final : public IAssetProvider {
 public:
  explicit AssetProviderService(engine::AssetStore& assets);
  ~AssetProviderService() override;

  engine::Task<engine::GameObject*> Instantiate(const std::string& path, const engine::Vector3& at) override;
  engine::Task<engine::GameObject*> Instantiate(const std::string& path) override;
  void Cleanup() override;
  engine::Task<engine::Asset*> LoadAsset(const std::string& address, StartLoad start) override;
  void Initialize() override;

  // For diagnostics and tests: the handles kept under a key, and whether a success is cached.
  size_t HandleCount(const std::string& key) const;
  bool IsCached(const std::string& key) const;

 private:
  using Handle = engine::AssetHandle<engine::Asset>;
  // Shared with pending completions, which may outlive the provider.
  struct State {
    std::map<std::string, Handle> completedCashe;
    std::map<std::string, std::vector<Handle>> handles;
    std::map<std::string, std::shared_ptr<engine::TaskCompletionSource<engine::Asset*>>> inFlight;
  };

  engine::Task<engine::Asset*> RunWithCacheOnComplete(Handle handle, const std::string& cacheKey);
  // Takes only values: nothing the caller owns (a parent, a container) is held across the load.
  engine::Task<engine::GameObject*> InstantiateAt(std::string path, std::optional<engine::Vector3> position);

  engine::AssetStore& _assets;
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace bonebox
