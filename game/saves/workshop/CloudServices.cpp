/*
 * Chooses the backing for the document store and the file storage and binds whichever the
 * container lacks. The settings come first, since they decide between HTTP clients and local
 * folders. Each service is judged separately, so one bound beforehand can work beside one bound
 * here. The clients made here get the current engine's main-thread queue, so an engine must exist
 * before this runs.
 */
#include "game/saves/workshop/CloudServices.h"

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/net/HttpCloudDocumentStore.h"
#include "engine/net/HttpCloudFileStorage.h"
#include "engine/online/LocalCloudDocumentStore.h"
#include "engine/online/LocalCloudFileStorage.h"
#include "engine/online/LocalCloudSeed.h"
#include "engine/platform/Log.h"
#include "game/saves/workshop/OnlineSettings.h"

namespace bonebox {

namespace {

constexpr const char* kRequester = "bonebox::BindCloudServices";

// Tries the container, then the asset store, then defaults. Whichever is found ends up bound, so a
// later call takes the first branch.
const OnlineSettings& BindSettings(engine::DiContainer& container) {
  if (OnlineSettings* bound = container.TryResolve<OnlineSettings>()) return *bound;
  std::string error;
  OnlineSettings* loaded = container.Resolve<engine::AssetStore>(kRequester)->Load<OnlineSettings>(OnlineSettings::kAddress, &error);
  if (loaded) {
    // Bound as a plain pointer, without passing ownership, unlike the defaults below, which the
    // container takes over.
    container.Bind<OnlineSettings>().FromInstance(loaded).AsSingle();
    return *loaded;
  }
  engine::log::Warning(std::string("[WORKSHOP] No online settings (\"") + OnlineSettings::kAddress + "\": " + error +
                       "): the workshop has no storage locations");
  auto defaults = std::make_unique<OnlineSettings>();
  // Taken before the pointer is moved into the container; the object itself stays in place, so the
  // reference remains good.
  OnlineSettings& kept = *defaults;
  container.Bind<OnlineSettings>().FromInstanceOwned(std::move(defaults)).AsSingle();
  return kept;
}

// Nothing is asked of the server here: an unreachable one shows when the workshop lists.
void BindServerClients(engine::DiContainer& container, const OnlineSettings& settings, bool needStore, bool needStorage) {
  engine::MainThreadQueue& queue = engine::Engine::Current().mainThread();
  // Both clients share this timeout from the settings.
  const engine::net::HttpLimits limits{.timeoutSeconds = settings.RequestTimeoutSeconds};
  if (needStore) {
    container.Bind<engine::ICloudDocumentStore>()
        .FromInstanceOwned(std::make_unique<engine::net::HttpCloudDocumentStore>(settings.ServerAddress, queue, limits))
        .AsSingle();
  }
  if (needStorage) {
    container.Bind<engine::ICloudFileStorage>()
        .FromInstanceOwned(std::make_unique<engine::net::HttpCloudFileStorage>(settings.ServerAddress, queue, limits))
        .AsSingle();
  }
  engine::log::Info("[WORKSHOP] Workshop server at " + settings.ServerAddress);
}

}  // namespace

void BindCloudServices(engine::DiContainer& container, const std::filesystem::path& dataFolder) {
  // Comes before the early return, so the settings are bound even when both services already are.
  const OnlineSettings& settings = BindSettings(container);
  // Both answers are taken before anything is bound.
  const bool needStore = !container.HasBinding<engine::ICloudDocumentStore>();
  const bool needStorage = !container.HasBinding<engine::ICloudFileStorage>();
  if (!needStore && !needStorage) return;
  // With a server configured, the local folders are neither seeded nor opened.
  if (settings.UsesServer()) {
    BindServerClients(container, settings, needStore, needStorage);
    return;
  }

  const std::filesystem::path root = dataFolder / settings.LocalCloudFolder;
  const std::filesystem::path seed =
      container.Resolve<engine::AssetStore>(kRequester)->contentRoot() / settings.LocalCloudSeed;
  if (engine::Status seeded = engine::SeedLocalCloud(root, seed); !seeded)
    engine::log::Warning("[WORKSHOP] The local cloud starts empty: " + seeded.error());
  engine::MainThreadQueue& queue = engine::Engine::Current().mainThread();
  if (needStore) {
    container.Bind<engine::ICloudDocumentStore>()
        .FromInstanceOwned(std::make_unique<engine::LocalCloudDocumentStore>(root / "Documents", queue))
        .AsSingle();
  }
  if (needStorage) {
    container.Bind<engine::ICloudFileStorage>()
        .FromInstanceOwned(std::make_unique<engine::LocalCloudFileStorage>(root / "Storage", queue))
        .AsSingle();
  }
  engine::log::Info("[WORKSHOP] Local cloud stand-ins in " + root.string());
}

}  // namespace bonebox
