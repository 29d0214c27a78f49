/*
 * Turns content addresses into owned assets, cached in one map entry per address. Synchronous and
 * asynchronous requests both end in Build, which picks a loader by type and runs it; a loader that
 * meets a reference to another asset comes back through the resolver into LoadErased, so builds
 * nest. Synchronous results are marked permanent, while asynchronous ones are counted by handle
 * and stay until UnloadUnused finds them unheld. An asynchronous load is a shared completion
 * source plus a callback posted to the main thread, and a synchronous load of the same address may
 * finish it first.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

AssetStore* AssetStore::s_current = nullptr;

// The newest store becomes the current one. The registered defaults are copied in last, so a
// default for Template or Asset replaces the built-in loader set here.
AssetStore::AssetStore(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {
  s_current = this;
  RegisterLoader<Template>([](const std::string& address, AssetStore& store) -> Result<std::unique_ptr<Asset>> {
    const auto path = store.ResolvePath(address, {".json"});
    if (path.empty()) return Error{"No template at address \"" + address + "\""};
    auto text = files::ReadText(path, 16 * 1024 * 1024);
    if (!text) return Error{text.error()};
    auto result = Template::FromText(*text, path.string(), store.Resolver());
    if (!result) return Error{result.error()};
    return std::unique_ptr<Asset>(std::move(result).value());
  });
  RegisterLoader<Asset>([](const std::string& address, AssetStore& store) -> Result<std::unique_ptr<Asset>> {
    const auto path = store.ResolvePath(address, {".json"});
    if (path.empty()) return Error{"No asset at address \"" + address + "\""};
    auto text = files::ReadText(path, 4 * 1024 * 1024);
    if (!text) return Error{text.error()};
    return LoadDataAsset(*text, path.string(), store.Resolver(), address);
  });
  for (const auto& [type, loader] : DefaultLoaders()) _loaders[type] = loader;
}

std::vector<std::pair<std::type_index, AssetStore::Loader>>& AssetStore::DefaultLoaders() {
  // Created on first use, so static initialisers in other source files can register loaders
  // whatever order they run in.
  static std::vector<std::pair<std::type_index, Loader>> loaders;
  return loaders;
}

AssetStore::~AssetStore() {
  // Loads still pending end cancelled, and whoever awaits them is freed where it waits instead
  // of resuming into a store (and usually a world) that is going.
  const TaskTeardown teardown;
  // Sources are moved out of the map first, so nothing that reacts to a cancellation runs while
  // the entries are being walked.
  std::vector<std::shared_ptr<TaskCompletionSource<Asset*>>> pending;
  for (auto& [address, entry] : _entries)
    if (entry.pending) pending.push_back(std::move(entry.pending));
  // The posted load callbacks share these sources and test IsCompleted before touching the store,
  // so cancelling is what keeps them off a destroyed object.
  for (auto& load : pending) load->SetCanceled();
  // A store made later may have taken over as current; its pointer must stay.
  if (s_current == this) s_current = nullptr;
}

AssetStore* AssetStore::Current() { return s_current; }

// The returned function captures this store and must not outlive it. It loads synchronously, so an
// asset referenced by another becomes permanent and UnloadUnused cannot drop it from under its
// user.
AssetResolver AssetStore::Resolver() {
  return [this](const std::string& address, std::type_index type, std::string& error) -> Asset* {
    return LoadErased(address, type, error);
  };
}

std::filesystem::path AssetStore::ResolvePath(const std::string& address,
                                              std::initializer_list<const char*> extensions) const {
  // Addresses come from content and from outside files alike: refuse anything that is not a
  // plain relative path below the content folder.
  if (address.size() > 512 || !files::IsPlainRelativePath(address)) return {};
  // The first extension with a matching file wins: "Props/Crate" with ".json" tries
  // Props/Crate.json under the root. The error code overload makes an unreadable path count as no
  // match instead of throwing.
  for (const char* ext : extensions) {
    std::filesystem::path p = _root / (address + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec) && files::IsInside(_root, p)) return p;
  }
  return {};
}

// A folder that does not exist gives an empty list, not an error. The extension test is exact, so
// "Crate.JSON" is not listed.
std::vector<std::string> AssetStore::AddressesIn(const std::string& folder) const {
  std::vector<std::string> out;
  std::error_code ec;
  const std::filesystem::path base = _root / folder;
  if (!std::filesystem::is_directory(base, ec)) return out;
  for (auto it = std::filesystem::recursive_directory_iterator(base, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    std::string rel = std::filesystem::relative(it->path(), _root, ec).generic_string();
    // Cuts the five characters of the extension: "Props/Crate.json" has 16 and becomes
    // "Props/Crate" with 11, the form ResolvePath expects.
    rel.resize(rel.size() - 5);  // ".json"
    out.push_back(rel);
  }
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// Only an exact type match gets its own loader; the rest fall back to the Asset loader. The
// constructor registers that one, so the lookup with at() succeeds and the result is not null.
const AssetStore::Loader* AssetStore::FindLoader(std::type_index type) const {
  if (auto it = _loaders.find(type); it != _loaders.end()) return &it->second;
  // A registered data-asset type (or any Asset) loads as a data asset.
  if (const TypeInfo* info = TypeRegistry::Instance().FindByType(type); info && info->upcasts.count(typeid(Asset)))
    return &_loaders.at(typeid(Asset));
  if (type == typeid(Asset)) return &_loaders.at(typeid(Asset));
  // Abstract record bases (a catalogue record family) are not registered themselves.
  return &_loaders.at(typeid(Asset));
}

Result<std::unique_ptr<Asset>> AssetStore::Build(const std::string& address, std::type_index type) {
  // An asset that names one still being built (itself, or one that names it back) would recurse
  // without end: refuse it, naming every file of the loop.
  if (auto first = std::find(_building.begin(), _building.end(), address); first != _building.end()) {
    // Starts at the repeated address, not at the outermost build. With X loading A, A loading B
    // and B naming A, the stack is X, A, B and the message reads A -> B -> A, without X.
    std::string loop;
    for (auto it = first; it != _building.end(); ++it) loop += FileNameOf(*it) + " -> ";
    return Error{"Assets refer to each other in a loop: " + loop + FileNameOf(address)};
  }
  _building.push_back(address);
  // Pops on every way out, exceptions included. Builds nest strictly, so the last element is then
  // this build's own address.
  struct Done {
    std::vector<std::string>& building;
    ~Done() { building.pop_back(); }
  } done{_building};
  const Loader* loader = FindLoader(type);
  // Loaders may throw; turning that into an Error leaves callers a single kind of failure to
  // handle.
  try {
    auto result = (*loader)(address, *this);
    if (result) result.value()->SetAddress(address);
    return result;
  } catch (const std::exception& e) {
    return Error{"Loading \"" + address + "\" failed: " + e.what()};
  }
}

std::string AssetStore::FileNameOf(const std::string& address) const {
  const auto path = ResolvePath(address, {".json"});
  return path.empty() ? "\"" + address + "\"" : path.string();
}

// A cached asset is returned whatever type is asked for, since the cache is keyed by address
// alone. Callers must check the type themselves, as Load does with its dynamic_cast.
Asset* AssetStore::LoadErased(const std::string& address, std::type_index type, std::string& error) {
  if (auto it = _entries.find(address); it != _entries.end() && it->second.asset) {
    // Promotes an asset that first came in asynchronously: the caller gets a bare pointer with no
    // handle to release, so it must not be unloaded later.
    it->second.permanent = true;
    return it->second.asset.get();
  }
  auto built = Build(address, type);
  if (!built) {
    error = built.error();
    log::Error(error);
    return nullptr;
  }
  // Reached only after a successful build, so a failed load adds no entry and the next request
  // tries again.
  Entry& entry = _entries[address];
  entry.asset = std::move(built).value();
  entry.type = type;
  entry.permanent = true;
  // An asynchronous request was waiting for this address. It gets the same asset now, and its
  // posted callback will find the source completed and do nothing.
  if (entry.pending) {
    auto pending = std::move(entry.pending);
    pending->SetResult(entry.asset.get());
  }
  return entry.asset.get();
}

// Each call adds one handle, to be matched by one ReleaseHandle, even when the asset is already
// loaded. Two requests in flight give a count of 2 but share one source and one build.
Task<Asset*> AssetStore::LoadAsyncErased(const std::string& address, std::type_index type) {
  Entry& entry = _entries[address];
  ++entry.handles;
  if (entry.asset) return Task<Asset*>::FromResult(entry.asset.get());
  if (entry.pending) return entry.pending->GetTask();
  entry.pending = std::make_shared<TaskCompletionSource<Asset*>>();
  entry.type = type;
  // The callback holds its own reference to the source, so it can test it after the store is gone,
  // and can compare it with the entry's to tell whether that entry still waits for this request.
  auto pending = entry.pending;
  // Completes on a later frame, like any asynchronous load: callers never see it done inline.
  Engine::Current().mainThread().Post([this, address, type, pending] {
    if (pending->IsCompleted()) return;  // cancelled by the store's teardown: `this` may be gone
    auto it = _entries.find(address);
    if (it == _entries.end() || it->second.pending != pending) return;  // finished by a sync load
    auto built = Build(address, type);
    if (!built) {
      log::Error(built.error());
      _entries.erase(it);  // failures are not cached
      pending->SetError(built.error());
      return;
    }
    it->second.asset = std::move(built).value();
    it->second.pending.reset();
    pending->SetResult(it->second.asset.get());
  });
  return pending->GetTask();
}

namespace {
// Options and address are taken by value so that they live in the coroutine's frame; references
// could dangle once it suspends.
Task<GameObject*> InstantiateWhenLoaded(Task<Asset*> load, InstantiateOptions options, std::string address) {
  // The parent and the container may go while the template loads (a window closed, a scene
  // unloaded): they are checked through a handle and the container's lifetime before any use.
  const Handle<Transform> parent(options.parent);
  const std::weak_ptr<const void> container = options.container ? options.container->Lifetime() : std::weak_ptr<const void>();
  Asset* asset = co_await load;
  auto* tpl = dynamic_cast<Template*>(asset);
  if (!tpl) throw std::runtime_error("\"" + address + "\" is not a template");
  // The raw pointer is tested only for null, to know whether a parent was asked for; whether it
  // still exists comes from the handle.
  if (options.parent && (!parent || parent->gameObject().IsBeingDestroyed()))
    throw std::runtime_error("\"" + address + "\" was not instantiated: its parent was destroyed while it loaded");
  if (options.container && container.expired())
    throw std::runtime_error("\"" + address + "\" was not instantiated: its container went while it loaded");
  GameObject* object = Instantiate(*tpl, options);
  if (!object) throw std::runtime_error("Cannot instantiate \"" + address + "\"");
  co_return object;
}
}  // namespace

Task<GameObject*> AssetStore::InstantiateAsync(const std::string& address, InstantiateOptions options) {
  return InstantiateWhenLoaded(LoadAsyncErased(address, typeid(Template)), options, address);
}

// Only lowers the count, and never below zero; the asset itself goes in UnloadUnused. An unknown
// address is ignored.
void AssetStore::ReleaseHandle(const std::string& address) {
  auto it = _entries.find(address);
  if (it != _entries.end() && it->second.handles > 0) --it->second.handles;
}

// Frees assets, so plain pointers to them dangle afterwards. Anything loaded synchronously even
// once is kept, as is an entry with a load in flight.
size_t AssetStore::UnloadUnused() {
  size_t count = 0;
  for (auto it = _entries.begin(); it != _entries.end();) {
    const Entry& e = it->second;
    if (e.asset && !e.permanent && e.handles == 0 && !e.pending) {
      it = _entries.erase(it);
      ++count;
    } else {
      ++it;
    }
  }
  return count;
}

bool AssetStore::IsLoaded(const std::string& address) const {
  auto it = _entries.find(address);
  return it != _entries.end() && it->second.asset;
}

// Zero does not mean unloaded: an asset loaded only synchronously has no handles.
int AssetStore::ReferenceCount(const std::string& address) const {
  auto it = _entries.find(address);
  return it == _entries.end() ? 0 : it->second.handles;
}

Result<std::unique_ptr<Asset>> LoadDataAsset(const std::string& text, const std::string& file, AssetResolver resolver,
                                             const std::string& address) {
  auto json = ParseJson(text, file);
  if (!json) return Error{json.error()};
  const Json& j = *json;
  if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string())
    return Error{file + ": $: a data asset needs a \"$type\""};
  const std::string name = j["$type"].get<std::string>();
  const TypeInfo* info = TypeRegistry::Instance().FindByName(name);
  if (!info) return Error{file + ": $.$type: unknown type \"" + name + "\""};
  void* raw = info->create();
  // The registered type and its Asset base may sit at different addresses, so both pointers are
  // kept: raw for the type's own functions, asset for ownership.
  auto* asset = static_cast<Asset*>(info->Upcast(raw, typeid(Asset)));
  if (!asset) {
    // Not an Asset, so only the type's own destroy function can free it.
    info->destroy(raw);
    return Error{file + ": $.$type: \"" + name + "\" is not an asset"};
  }
  std::unique_ptr<Asset> owned(asset);
  ReadContext ctx(file, true);
  ctx.assets = std::move(resolver);
  // References are resolved only once the fields have been read, and both come before OnLoaded,
  // which therefore sees a filled object.
  if (!ReadFields(*info, raw, j, ctx, {"$type"}) || !ctx.ResolveReferences()) return Error{ctx.error()};
  for (const auto& w : ctx.warnings()) log::Warning(w);
  owned->SetAddress(address);
  owned->OnLoaded();
  return owned;
}

}  // namespace engine
