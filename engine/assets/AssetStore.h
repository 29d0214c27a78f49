#pragma once
// Assets by address under the content folder ("Props/Crate" is content/Props/Crate.json).
//
// - `Load<T>(address)` is the cached synchronous load (resources); what it loads stays for the run.
// - `LoadAsync<T>(address)` gives a handle that completes on a later frame; one load per address is
//   shared while in flight, counted per handle, and dropped by `UnloadUnused` once every handle is
//   released. A failed load is not cached: the next request tries again.
// - `LoadAll<T>(folder)`: every record of a type in a folder, sorted by path.
//
// Loaders are registered per asset type; templates and data assets (a JSON object with "$type")
// are built in, other modules add theirs (sounds, textures).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Result.h"
#include "engine/core/Task.h"
#include "engine/serialization/Template.h"

namespace engine {

class AssetStore;

enum class AsyncOperationStatus { None, Succeeded, Failed };

// One request's view of an asynchronous load.
template <class T>
class AssetHandle {
 public:
  AssetHandle() = default;
  AssetHandle(AssetStore* store, std::string address, Task<Asset*> task)
      : _store(store), _address(std::move(address)), _task(std::move(task)) {}

  bool IsValid() const { return _store != nullptr; }
  bool IsDone() const { return _task.IsCompleted(); }
  AsyncOperationStatus Status() const {
    if (!_task.valid() || !_task.IsCompleted()) return AsyncOperationStatus::None;
    return _task.IsCompletedSuccessfully() ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
  }
  T* Result() const { return _task.IsCompletedSuccessfully() ? dynamic_cast<T*>(_task.Result()) : nullptr; }
  std::string Error() const { return _task.ErrorMessage(); }
  const std::string& address() const { return _address; }
  // Completes with the asset (or faults with the load error).
  Task<Asset*> Completion() const { return _task; }
  void Release();

 private:
  AssetStore* _store = nullptr;
  std::string _address;
  Task<Asset*> _task;
  bool _released = false;
};

class AssetStore {
 public:
  using Loader = std::function<Result<std::unique_ptr<Asset>>(const std::string& address, AssetStore& store)>;

  explicit AssetStore(std::filesystem::path contentRoot);
  ~AssetStore();

  static AssetStore* Current();
  const std::filesystem::path& contentRoot() const { return _root; }

  // Registers how assets of type T (and its subclasses, unless they have their own) load.
  template <class T>
  void RegisterLoader(Loader loader) {
    _loaders[typeid(T)] = std::move(loader);
  }
  // A loader every store made afterwards starts with: engine modules register theirs (sounds,
  // textures) from a static initialiser, so no caller has to remember them.
  template <class T>
  static bool RegisterDefaultLoader(Loader loader) {
    DefaultLoaders().emplace_back(typeid(T), std::move(loader));
    return true;
  }

  template <class T>
  T* Load(const std::string& address, std::string* error = nullptr) {
    std::string e;
    Asset* a = LoadErased(address, typeid(T), e);
    T* typed = dynamic_cast<T*>(a);
    if (!typed && a && e.empty()) e = "\"" + address + "\" is not of the requested type";
    if (error) *error = e;
    return typed;
  }

  template <class T>
  AssetHandle<T> LoadAsync(const std::string& address) {
    return AssetHandle<T>(this, address, LoadAsyncErased(address, typeid(T)));
  }

  template <class T>
  std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (const std::string& address : AddressesIn(folder)) {
      std::string error;
      Asset* a = LoadErased(address, typeid(T), error);  // a broken file is logged, then skipped
      if (T* typed = dynamic_cast<T*>(a)) out.push_back(typed);
    }
    return out;
  }

  // Loads the template at `address` and instantiates it on a later frame.
  Task<GameObject*> InstantiateAsync(const std::string& address, InstantiateOptions options = {});

  // Every JSON asset address under `folder` (recursively), sorted.
  std::vector<std::string> AddressesIn(const std::string& folder) const;
  // The file for an address with one of the extensions, or empty when none exists or the address
  // tries to leave the content folder.
  std::filesystem::path ResolvePath(const std::string& address, std::initializer_list<const char*> extensions) const;

  // Drops async-loaded assets that no handle holds any more. Returns how many went.
  size_t UnloadUnused();
  void ReleaseHandle(const std::string& address);
  bool IsLoaded(const std::string& address) const;
  int ReferenceCount(const std::string& address) const;

  AssetResolver Resolver();

 private:
  struct Entry {
    std::unique_ptr<Asset> asset;
    std::type_index type = typeid(void);
    int handles = 0;
    bool permanent = false;  // loaded synchronously: stays for the run
    std::shared_ptr<TaskCompletionSource<Asset*>> pending;
  };

  Asset* LoadErased(const std::string& address, std::type_index type, std::string& error);
  Task<Asset*> LoadAsyncErased(const std::string& address, std::type_index type);
  Result<std::unique_ptr<Asset>> Build(const std::string& address, std::type_index type);
  const Loader* FindLoader(std::type_index type) const;
  // The file an address names in error messages (the address itself when there is none).
  std::string FileNameOf(const std::string& address) const;

  static std::vector<std::pair<std::type_index, Loader>>& DefaultLoaders();

  std::filesystem::path _root;
  std::unordered_map<std::string, Entry> _entries;
  std::unordered_map<std::type_index, Loader> _loaders;
  std::vector<std::string> _building;  // addresses whose loaders are running, outermost first
  static AssetStore* s_current;
};

template <class T>
void AssetHandle<T>::Release() {
  if (_store && !_released) _store->ReleaseHandle(_address);
  _released = true;
}

// A data asset is a JSON object whose "$type" names a registered Asset type.
// `address` is set before the asset's OnLoaded runs, so its checks can name it.
Result<std::unique_ptr<Asset>> LoadDataAsset(const std::string& text, const std::string& file, AssetResolver resolver,
                                             const std::string& address = {});

}  // namespace engine
