/*
 * Loads assets by address through the engine's store and builds objects from loaded templates. A
 * request is answered from the finished loads, then from a load still in flight, and only then by
 * starting a new one, whose completion either caches the key or forgets it. This bookkeeping sits
 * in one shared state object that completions reach through a weak pointer.
 */
#include "game/core/catalogue/AssetProviderService.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"

namespace bonebox {

AssetProviderService::AssetProviderService(engine::AssetStore& assets) : _assets(assets) {}

AssetProviderService::~AssetProviderService() = default;

void AssetProviderService::Initialize() {
  // The engine's store reads from the content folder and needs no start-up work of its own.
  engine::log::Info("[ASSETS] Asset provider initialized, content: " + _assets.contentRoot().string());
}

engine::Task<engine::Asset*> AssetProviderService::LoadAsset(const std::string& address, StartLoad start) {
  State& state = *_state;
  if (auto it = state.completedCashe.find(address); it != state.completedCashe.end())
    return engine::Task<engine::Asset*>::FromResult(it->second.Result());
  if (auto it = state.inFlight.find(address); it != state.inFlight.end()) return it->second->GetTask();
  Handle handle = start(_assets, address);
  state.handles[address].push_back(handle);
  return RunWithCacheOnComplete(handle, address);
}

engine::Task<engine::Asset*> AssetProviderService::RunWithCacheOnComplete(Handle handle, const std::string& cacheKey) {
  auto pending = std::make_shared<engine::TaskCompletionSource<engine::Asset*>>();
  // Entered before the completion is attached: the completion erases this entry, so entering it
  // afterwards could leave a load that finished at once marked as in flight for good.
  _state->inFlight[cacheKey] = pending;
  std::weak_ptr<State> weakState = _state;
  handle.Completion().Then([weakState, handle, cacheKey, pending](const engine::Task<engine::Asset*>&) mutable {
    engine::Asset* result = nullptr;
    if (auto state = weakState.lock()) {
      // Erased before the result is set below, so a waiter that retries after null starts a new
      // load instead of joining the finished one.
      state->inFlight.erase(cacheKey);
      if (handle.Status() == engine::AsyncOperationStatus::Succeeded) {
        state->completedCashe[cacheKey] = handle;
        result = handle.Result();
      } else {
        // Forget the failed load entirely, so the next request for the key tries again.
        // Loads are shared per key, so the failed handle is the only one kept under it.
        state->handles.erase(cacheKey);
        handle.Release();
        engine::log::Warning("[ASSETS] \"" + cacheKey + "\" could not be loaded: " + handle.Error());
      }
    } else if (handle.Status() == engine::AsyncOperationStatus::Succeeded) {
      // With the provider gone there is nothing to cache in, but the waiters still get their
      // asset.
      result = handle.Result();
    }
    pending->SetResult(result);
  });
  return pending->GetTask();
}

// The path is taken by value because the coroutine still needs it after the caller's string may be
// gone.
engine::Task<engine::GameObject*> AssetProviderService::InstantiateAt(std::string path,
                                                                      std::optional<engine::Vector3> position) {
  engine::Template* source = co_await Load<engine::Template>(path);
  // Null means a failed load or an asset that is not a template.
  if (!source) co_return nullptr;
  engine::InstantiateOptions options;
  if (position) {
    options.position = *position;
    options.rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  }
  co_return engine::Instantiate(*source, options);
}

engine::Task<engine::GameObject*> AssetProviderService::Instantiate(const std::string& path,
                                                                    const engine::Vector3& at) {
  return InstantiateAt(path, at);
}

engine::Task<engine::GameObject*> AssetProviderService::Instantiate(const std::string& path) {
  return InstantiateAt(path, std::nullopt);
}

void AssetProviderService::Cleanup() {
  engine::log::Info("CLEANUP");
  // Cached handles are copies of those listed here, so releasing through this list alone releases
  // each load once.
  for (auto& [key, list] : _state->handles)
    for (Handle& handle : list) handle.Release();
  _state->completedCashe.clear();
  _state->handles.clear();
}

// A load still running already counts as 1; after a failure the key is back to 0.
size_t AssetProviderService::HandleCount(const std::string& key) const {
  auto it = _state->handles.find(key);
  return it == _state->handles.end() ? 0 : it->second.size();
}

bool AssetProviderService::IsCached(const std::string& key) const { return _state->completedCashe.count(key) != 0; }

}  // namespace bonebox
