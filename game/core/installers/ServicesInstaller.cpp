#include "game/core/installers/ServicesInstaller.h"

#include <memory>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/saves/IScreenshotTaker.h"
#include "game/core/installers/ServicesSwitchOverrides.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/services/AudioSystemMasterGroup.h"
#include "game/core/services/EconomicService.h"
#include "game/core/services/GameSettingsService.h"
#include "game/core/services/InputService.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/PersistanceDataService.h"
#include "game/core/services/PlayerInputData.h"
#include "game/core/services/TimeService.h"
#include "game/core/testing/TestingService.h"
#include "game/meta/tasks/GameplayTasksService.h"
#include "game/core/ui/IUIService.h"
#include "game/saves/FileManagementService.h"
#include "game/saves/LocationSaveFiles.h"
#include "game/saves/ui/GameFilePicker.h"
#include "game/saves/voting/DummyVotingService.h"
#include "game/saves/voting/VotingService.h"
#include "game/saves/workshop/CloudServices.h"
#include "game/saves/workshop/WorkshopService.h"
#include "game/telemetry/ads/AdsMediationSdk.h"
#include "game/telemetry/ads/AdsSdkEvents.h"
#include "game/telemetry/ads/DummyAdvertisingService.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"

namespace bonebox {

void ServicesInstaller::SetApplicationService(ApplicationService* service) { _applicationService = service; }
void ServicesInstaller::SetAdvertisingService(IAdvertisingService* service) { _advertisingService = service; }
void ServicesInstaller::SetAdsSdk(AdsMediationSdk* sdk) { _adsSdk = sdk; }
void ServicesInstaller::SetAnalyticsService(IAnalyticsService* service) { _analyticsService = service; }
void ServicesInstaller::SetScreenshotTaker(IScreenshotTaker* taker) { _screenshotTaker = taker; }
void ServicesInstaller::SetLocationsService(LocationsService* service) { _locationsService = service; }

void ServicesInstaller::InstallBindings(engine::DiContainer& container) {
  _bindingsMade.clear();
  ApplySwitchOverrides();
  BindApplicationService(container);
  BindInputService(container);
  BindTimeService(container);
  BindGameSettngsService(container);
  BindAssetProviderService(container);
  BindStaticDataService(container);
  BindAnalyticsService(container);
  BindAdvertisementsService(container);
  BindFileManagerService(container);
  BindPersistanceDataService(container);
  BindEconomicService(container);
  // Not a service binding: the cloud stores the vote and the workshop read, bound before either.
  BindCloudServices(container, engine::Paths::DataDir());
  BindVotingService(container);
  BindGameplayTasksService(container);
  BindTestingService(container);
  BindLocationsService(container);
  BindScreenshotTakeService(container);
  BindWorkshopService(container);

  std::string summary;
  for (const std::string& made : _bindingsMade) summary += (summary.empty() ? "" : ", ") + made;
  engine::log::Info("[SERVICES] Bindings made: " + summary);

  // Without ads nothing will report the ads SDK ready, so the back ends start at once: in Awake,
  // the first moment the analytics component has its own dependencies injected.
  if (_disableADS) _startAnalyticsOnAwake = true;
  else {
    _adsSdkInitialized = AdsSdkInitialized().Subscribe([this] { StartAnalyticsBackEnds(); });
    _startedWithoutAds = StartedWithoutAdsSdk().Subscribe([this] { StartAnalyticsBackEnds(); });
  }
}

void ServicesInstaller::Awake() {
  if (!_startAnalyticsOnAwake) return;
  _startAnalyticsOnAwake = false;
  StartAnalyticsBackEnds();
}

void ServicesInstaller::OnDestroy() {
  AdsSdkInitialized().Unsubscribe(_adsSdkInitialized);
  StartedWithoutAdsSdk().Unsubscribe(_startedWithoutAds);
  _adsSdkInitialized = _startedWithoutAds = {};
}

void ServicesInstaller::ApplySwitchOverrides() {
  const ServicesSwitchOverrides& overrides = GetServicesSwitchOverrides();
  _disableAnalytics = overrides.disableAnalytics.value_or(_disableAnalytics);
  _disableVoting = overrides.disableVoting.value_or(_disableVoting);
  _disableWorkshop = overrides.disableWorkshop.value_or(_disableWorkshop);
}

// The installer's own analytics instance starts whichever variant is bound (a scene may leave it
// unset). With consent given, its back ends then start even while the do-nothing variant is bound.
void ServicesInstaller::StartAnalyticsBackEnds() {
  if (IAnalyticsService* analytics = _analyticsService.Get()) analytics->Init();
}

void ServicesInstaller::BindApplicationService(engine::DiContainer& container) {
  ApplicationService* service = _applicationService.Get();
  if (!service) throw std::runtime_error("ServicesInstaller: \"_applicationService\" is not set on the composition root");
  container.Bind<ApplicationService>().FromInstance(service).AsSingle().NonLazy();
  Made("BindApplicationService");
}

void ServicesInstaller::BindInputService(engine::DiContainer& container) {
  auto& assets = *container.Resolve<engine::AssetStore>("bonebox::ServicesInstaller");
  auto service = std::make_unique<InputService>(PlayerInputData::FromFile(assets.contentRoot() / PlayerInputData::kDocumentPath));
  container.Bind<InputService>().FromInstanceOwned(std::move(service)).AsSingle().NonLazy();
  Made("BindInputService");
}

void ServicesInstaller::BindTimeService(engine::DiContainer& container) {
  // The adapter holds no state (it finds the audio system on each call), so one instance for the
  // whole run serves every installer and outlives every time service.
  static AudioSystemMasterGroup masterGroup;
  container.Bind<TimeService>().FromInstanceOwned(std::make_unique<TimeService>(&masterGroup)).AsSingle().NonLazy();
  Made("BindTimeService");
}

void ServicesInstaller::BindGameSettngsService(engine::DiContainer& container) {
  auto& preferences = *container.Resolve<engine::Preferences>("bonebox::ServicesInstaller");
  container.Bind<GameSettingsService>()
      .FromInstanceOwned(std::make_unique<GameSettingsService>(preferences))
      .AsSingle()
      .NonLazy();
  Made("BindGameSettngsService");
}

void ServicesInstaller::BindAssetProviderService(engine::DiContainer& container) {
  auto& assets = *container.Resolve<engine::AssetStore>("bonebox::ServicesInstaller");
  auto provider = std::make_unique<AssetProviderService>(assets);
  AssetProviderService* started = provider.get();
  container.Bind<IAssetProvider>().FromInstanceOwned(std::move(provider)).AsSingle().NonLazy();
  started->Initialize();
  Made("BindAssetProviderService");
}

void ServicesInstaller::BindStaticDataService(engine::DiContainer& container) {
  auto& assets = *container.Resolve<engine::AssetStore>("bonebox::ServicesInstaller");
  auto service = std::make_unique<StaticDataService>(assets);
  service->Load();  // a bad catalogue throws here and fails start-up with its message
  container.Bind<IStaticDataService>().FromInstanceOwned(std::move(service)).AsSingle();
  Made("BindStaticDataService");
}

void ServicesInstaller::BindAnalyticsService(engine::DiContainer& container) {
  IAnalyticsService* scene = _analyticsService.Get();
  if (!_disableAnalytics && !scene)
    engine::log::Warning("[SERVICES] Analytics are on but no analytics service is set: events are dropped");
  if (_disableAnalytics || !scene) container.Bind<IAnalyticsService>().To<DummyAnalyticsService>().AsSingle().NonLazy();
  else container.Bind<IAnalyticsService>().FromInstance(scene).AsSingle().NonLazy();
  Made("BindAnalyticsService");
}

void ServicesInstaller::BindAdvertisementsService(engine::DiContainer& container) {
#if defined(BONEBOX_RELEASE)
  // The do-nothing ads service grants every reward: a release build never takes it from content.
  if (_disableADS) engine::log::Warning("[SERVICES] DisableADS is ignored in a release build");
  const bool disableAds = false;
#else
  const bool disableAds = _disableADS;
#endif
  if (disableAds) {
    container.Bind<IAdvertisingService>().To<DummyAdvertisingService>().AsSingle().NonLazy();
  } else {
    // Never fall back to the do-nothing variant here: it would grant every reward for free.
    IAdvertisingService* scene = _advertisingService.Get();
    if (!scene)
      throw std::runtime_error(
          "ServicesInstaller: ads are on but \"_advertisingService\" is not set on the composition root");
    container.Bind<IAdvertisingService>().FromInstance(scene).AsSingle().NonLazy();
    // Not a service binding: the SDK itself, whose consent flow the consent component shows.
    if (AdsMediationSdk* sdk = _adsSdk.Get()) container.Bind<AdsMediationSdk>().FromInstance(sdk).AsSingle();
  }
  Made("BindAdvertisementsService");
}

// Built when the container resolves its eager bindings, over the saves under the data folder. The
// catalogue is asked for its locations at each use, never copied. This platform has no system file
// picker: saves are picked and exported through the game's own file dialog.
void ServicesInstaller::BindFileManagerService(engine::DiContainer& container) {
  container.Bind<GameFilePicker>()
      .FromMethod([](engine::DiContainer& c) {
        // The window service is bound after the services: it is looked up when a dialog opens.
        return new GameFilePicker([&c] { return c.TryResolve<IUIService>(); }, GameFilePicker::DefaultRoots());
      })
      .AsSingle();
  container.Bind<IFileManagementService>()
      .FromMethod([](engine::DiContainer& c) {
        IStaticDataService* staticData = c.Resolve<IStaticDataService>("bonebox::FileManagementService");
        return new FileManagementService(
            engine::Paths::DataDir(),
            [staticData] {
              std::vector<std::string> ids;
              for (const LocationEntity* location : staticData->GetAllLocationsData()) ids.push_back(location->ID());
              return ids;
            },
            c.Resolve<GameFilePicker>("bonebox::FileManagementService"));
      })
      .AsSingle()
      .NonLazy();
  // The persistence service writes location saves through it (with the screenshot taker's picture).
  container.Bind<ILocationSaveFiles>().To<LocationSaveFiles>().AsSingle().NonLazy();
  Made("BindFileManagerService");
}

void ServicesInstaller::BindPersistanceDataService(engine::DiContainer& container) {
  container.Bind<IPersistanceDataService>().To<PersistanceDataService>().AsSingle().NonLazy();
  Made("BindPersistanceDataService");
}

void ServicesInstaller::BindEconomicService(engine::DiContainer& container) {
  container.Bind<IEconomicService>().To<EconomicService>().AsSingle().NonLazy();
  Made("BindEconomicService");
}

void ServicesInstaller::BindVotingService(engine::DiContainer& container) {
  if (_disableVoting) {
    container.Bind<IVotingService>().To<DummyVotingService>().AsSingle().NonLazy();
  } else {
    auto service = std::make_unique<VotingService>(*container.Resolve<engine::ICloudDocumentStore>("bonebox::VotingService"));
    VotingService* started = service.get();
    container.Bind<IVotingService>().FromInstanceOwned(std::move(service)).AsSingle().NonLazy();
    started->Init();  // starts reading the vote counters; nothing waits for it
  }
  Made("BindVotingService");
}

void ServicesInstaller::BindGameplayTasksService(engine::DiContainer& container) {
  container.Bind<IGameplayTasksService>().To<GameplayTasksService>().AsSingle().NonLazy();
  Made("BindGameplayTasksService");
}

// The developer tools reset and force progress: a developer build binds them whenever the
// application service is in developer mode, a release build has none to bind. The build decides,
// never content.
void ServicesInstaller::BindTestingService(engine::DiContainer& container) {
#if defined(BONEBOX_RELEASE)
  (void)container;
#else
  if (!_applicationService->Test()) return;
  container.Bind<ITestingService>().To<TestingService>().AsSingle().NonLazy();
  Made("BindTestingService");
#endif
}

void ServicesInstaller::BindLocationsService(engine::DiContainer& container) {
  LocationsService* service = _locationsService.Get();
  if (!service) {
    engine::log::Warning("[SERVICES] No locations service is set: no location can be loaded");
    return;
  }
  container.Bind<LocationsService>().FromInstance(service).AsSingle().NonLazy();
  Made("BindLocationsService");
}

void ServicesInstaller::BindScreenshotTakeService(engine::DiContainer& container) {
  IScreenshotTaker* taker = _screenshotTaker.Get();
  if (!taker) {
    engine::log::Warning("[SERVICES] No screenshot taker is set: saves will have no preview");
    return;
  }
  container.Bind<IScreenshotTaker>().FromInstance(taker).AsSingle().NonLazy();
  Made("BindScreenshotTakeService");
}

// Built when the container resolves its eager bindings, like the file service. The workshop sees
// the application service's connection record through a small view, and downloads into the data
// folder beside the saves.
void ServicesInstaller::BindWorkshopService(engine::DiContainer& container) {
  container.Bind<IWorkshopService>()
      .FromMethod([](engine::DiContainer& c) {
        constexpr const char* requester = "bonebox::WorkshopService";
        return new WorkshopService(
            *c.Resolve<IFileManagementService>(requester),
            std::make_unique<NetworkConnectionOf<ApplicationService>>(*c.Resolve<ApplicationService>(requester)),
            *c.Resolve<engine::ICloudDocumentStore>(requester), *c.Resolve<engine::ICloudFileStorage>(requester),
            *c.Resolve<OnlineSettings>(requester), engine::Paths::DataDir());
      })
      .AsSingle()
      .NonLazy();
  Made("BindWorkshopService");
}

ENGINE_REGISTER_COMPONENT(ServicesInstaller, "bonebox.ServicesInstaller")

}  // namespace bonebox
