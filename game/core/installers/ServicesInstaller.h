#pragma once
// The composition root's service bindings, run once in the application container before the first
// scene. Bindings are made in a fixed order; services built here come into being in that order,
// the container-built ones when the container resolves its eager bindings.
//
// The switches are settings of the composition root's object; the command line may override the
// analytics, voting and workshop switches (ServicesSwitchOverrides), never the ads switch.
#include <string>
#include <vector>

#include "engine/assets/SceneInstaller.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace bonebox {

class AdsMediationSdk;
class ApplicationService;
class IAdvertisingService;
class IAnalyticsService;
class IScreenshotTaker;
class LocationsService;

class ServicesInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  void Awake() override;
  void OnDestroy() override;

  bool DisableAnalytics() const { return _disableAnalytics; }
  void SetDisableAnalytics(bool value) { _disableAnalytics = value; }
  bool DisableVoting() const { return _disableVoting; }
  void SetDisableVoting(bool value) { _disableVoting = value; }
  bool DisableADS() const { return _disableADS; }
  void SetDisableADS(bool value) { _disableADS = value; }
  bool DisableWorkshop() const { return _disableWorkshop; }
  void SetDisableWorkshop(bool value) { _disableWorkshop = value; }

  void SetApplicationService(ApplicationService* service);
  void SetAdvertisingService(IAdvertisingService* service);
  void SetAdsSdk(AdsMediationSdk* sdk);
  void SetAnalyticsService(IAnalyticsService* service);
  void SetScreenshotTaker(IScreenshotTaker* taker);
  void SetLocationsService(LocationsService* service);

  // The binding operations that ran, in order (diagnostics and tests).
  const std::vector<std::string>& bindingsMade() const { return _bindingsMade; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_applicationService", &ServicesInstaller::_applicationService);
    f.Field("_advertisingService", &ServicesInstaller::_advertisingService);
    f.Field("_adsSdk", &ServicesInstaller::_adsSdk);
    f.Field("_analyticsService", &ServicesInstaller::_analyticsService);
    f.Field("_locationsService", &ServicesInstaller::_locationsService);
    f.Field("_screenshotTaker", &ServicesInstaller::_screenshotTaker);
    f.Field("DisableAnalytics", &ServicesInstaller::_disableAnalytics);
    f.Field("DisableVoting", &ServicesInstaller::_disableVoting);
    f.Field("DisableADS", &ServicesInstaller::_disableADS);
    f.Field("DisableWorkshop", &ServicesInstaller::_disableWorkshop);
  }

 private:
  void ApplySwitchOverrides();
  void BindApplicationService(engine::DiContainer& container);
  void BindInputService(engine::DiContainer& container);
  void BindTimeService(engine::DiContainer& container);
  void BindGameSettngsService(engine::DiContainer& container);
  void BindAssetProviderService(engine::DiContainer& container);
  void BindStaticDataService(engine::DiContainer& container);
  void BindAnalyticsService(engine::DiContainer& container);
  void BindAdvertisementsService(engine::DiContainer& container);
  void BindFileManagerService(engine::DiContainer& container);
  void BindPersistanceDataService(engine::DiContainer& container);
  void BindEconomicService(engine::DiContainer& container);
  void BindVotingService(engine::DiContainer& container);
  void BindGameplayTasksService(engine::DiContainer& container);
  void BindTestingService(engine::DiContainer& container);
  void BindLocationsService(engine::DiContainer& container);
  void BindScreenshotTakeService(engine::DiContainer& container);
  void BindWorkshopService(engine::DiContainer& container);
  void StartAnalyticsBackEnds();
  void Made(const char* operation) { _bindingsMade.emplace_back(operation); }

  engine::Handle<ApplicationService> _applicationService;
  engine::Handle<IAdvertisingService> _advertisingService;
  // The SDK the ads service runs on, bound for its consent flow when ads are on.
  engine::Handle<AdsMediationSdk> _adsSdk;
  engine::Handle<IAnalyticsService> _analyticsService;
  engine::Handle<LocationsService> _locationsService;
  engine::Handle<IScreenshotTaker> _screenshotTaker;
  bool _disableAnalytics = false;
  bool _disableVoting = false;
  bool _disableADS = false;
  bool _disableWorkshop = false;
  std::vector<std::string> _bindingsMade;
  engine::SubscriptionToken _adsSdkInitialized, _startedWithoutAds;
  bool _startAnalyticsOnAwake = false;
};

}  // namespace bonebox
