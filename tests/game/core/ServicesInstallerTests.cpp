/*
 * Instantiates a context object whose ServicesInstaller fills a container, then checks what the
 * interfaces resolve to and which side effects start-up had. The fixture writes a small catalogue
 * and the input document into a temporary folder; Build writes the context template with the
 * requested switches and runs it through the scene loader. Overrides, a fake cloud or a second
 * catalogue file must be in place before Build, because installation happens inside it. Two tests
 * skip the template and wire the components by hand, one to supply an ads component and one to
 * vary developer mode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/online/FakeCloudDocumentStore.h"
#include "engine/online/FakeCloudFileStorage.h"
#include "engine/online/LocalCloudDocumentStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/saves/voting/DummyVotingService.h"
#include "game/saves/voting/VotingService.h"
#include "game/saves/workshop/WorkshopService.h"
#include "game/core/installers/ServicesInstaller.h"
#include "game/core/installers/ServicesSwitchOverrides.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/services/GameSettingsService.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/services/InputService.h"
#include "game/core/services/TimeService.h"
#include "game/core/services/ITestingService.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/telemetry/ads/AdsSdkEvents.h"
#include "game/telemetry/ads/DummyAdvertisingService.h"
#include "game/telemetry/analytics/AnalyticsService.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

// The scene's ads service: a component that reports itself ready.
class SceneAds : public engine::Component, public IAdvertisingService {
 public:
  bool IsInitialized() const override { return true; }
  bool AdsDisabled() const override { return false; }
  int AdsDisabledTimer() const override { return 0; }
  int InterstitialTimer() const override { return 0; }
  bool ReadyToShowInter() const override { return false; }
  // A reward request fails on the spot and the first callback never runs, so no reward can be
  // granted through this class.
  void ShowRewardAds(std::function<void()>, std::function<void()> afterFailed) override { afterFailed(); }
  void ShowInterstitialAds(std::function<void()>) override {}
  void ShowBannerAds() override {}
  void HideBannerAds() override {}
  void DisableAds(bool) override {}
  void DropInterCooldown() override {}
  void DropDisableAdsCooldown() override {}
};

// The composition root as the application builds it: a context template instantiated into the
// application container, with a small catalogue beside it.
class ServicesInstallerTest : public ::testing::Test {
 protected:
  ServicesInstallerTest() {
    // Both folders are process-wide settings, pointed into the temporary content so that what
    // start-up writes there stays inside the test's own folder.
    engine::Paths::SetStateDir(_content.root() / "state");
    engine::Paths::SetDataDir(_content.root() / "data");
    _content.Write("StaticData/Entities/Crate", R"({"$type": "bonebox.ResourceEntity", "ID": "crate"})");
    _content.Write("StaticData/GameplayTasks/Sapper", R"({"$type": "bonebox.GameplayTask", "ID": "t", "TaskID": 14, "MaxValue": 2})");
    // The input service reads the shipped input-actions document.
    std::filesystem::create_directories(_content.root() / "Input");
    std::filesystem::copy_file(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content/Input/PlayerInputData.json",
                               _content.root() / "Input/PlayerInputData.json");
    _preferences.SetInt(AnalyticsService::kConsentKey, 1);
    _container.Bind<engine::Preferences>().FromInstance(&_preferences);
    _container.Bind<engine::AssetStore>().FromInstance(&_store);
    _container.Bind<engine::SceneLoader>().FromInstance(&_loader);
  }
  // The overrides are global, so a set made by one test is cleared here before the next one
  // builds.
  ~ServicesInstallerTest() override { SetServicesSwitchOverrides({}); }

  // The cloud the vote and the workshop read, in place of the local stand-ins.
  void BindFakeCloud() {
    // Call this before Build: with no cloud bound, the installer supplies a
    // LocalCloudDocumentStore of its own.
    _container.Bind<engine::ICloudDocumentStore>().FromInstance(&_cloudStore);
    _container.Bind<engine::ICloudFileStorage>().FromInstance(&_cloudStorage);
  }

  // The installer's switches as JSON members, e.g. R"("DisableADS": true)".
  engine::Result<engine::GameObject*> Build(const std::string& switches) {
    // The $id numbers let the installer's fields refer to its sibling components by $ref. No
    // _advertisingService is given, so a caller has to pass "DisableADS": true or the build fails.
    // The switches follow the last reference after a comma, which is left out for an empty string
    // to keep the JSON valid.
    _content.Write("Context", R"({"name": "Context", "components": [
      {"$type": "bonebox.ApplicationService", "$id": 2},
      {"$type": "bonebox.AnalyticsService", "$id": 3},
      {"$type": "bonebox.LocationsService", "$id": 4},
      {"$type": "bonebox.ScreenshotTaker", "$id": 5},
      {"$type": "bonebox.ServicesInstaller", "_applicationService": {"$ref": 2}, "_analyticsService": {"$ref": 3},
       "_locationsService": {"$ref": 4}, "_screenshotTaker": {"$ref": 5})" +
                              std::string(switches.empty() ? "" : ", ") + switches + "}]}");
    auto context = _loader.InstantiateContext("Context");
    // _installer stays null after a failed build, so only tests that have asserted success may use
    // it.
    if (context) _installer = (*context)->GetComponent<ServicesInstaller>();
    return context;
  }

  // Compared whole with bindingsMade(), so order, number and spelling all count; a step added to
  // the installer needs its name at the same position here. The names stand for steps, not for the
  // class chosen: BindVotingService is listed even when voting is off and a dummy is bound.
  static inline const std::vector<std::string> kTable{
      "BindApplicationService", "BindInputService",          "BindTimeService",           "BindGameSettngsService",
      "BindAssetProviderService", "BindStaticDataService",   "BindAnalyticsService",      "BindAdvertisementsService",
      "BindFileManagerService", "BindPersistanceDataService", "BindEconomicService",       "BindVotingService",
      "BindGameplayTasksService", "BindTestingService",      "BindLocationsService",      "BindScreenshotTakeService",
      "BindWorkshopService"};

  // _content comes first because the store and the preferences take their paths from it, and
  // _loader comes after the engine, store and container it is given.
  testing::TempContent _content;
  engine::FakeCloudDocumentStore _cloudStore;
  engine::FakeCloudFileStorage _cloudStorage;
  engine::Engine _engine;
  engine::AssetStore _store{_content.root()};
  engine::Preferences _preferences{_content.root() / "prefs.json"};
  engine::DiContainer _container;
  engine::SceneLoader _loader{_engine, _store, &_container};
  ServicesInstaller* _installer = nullptr;
};

TEST_F(ServicesInstallerTest, BindsInTheTableOrderAndStartsAnalyticsAtOnceWithoutAds) {
  engine::log::LogCapture log;
  ASSERT_TRUE(Build(R"("DisableADS": true, "DisableVoting": true)"));
  EXPECT_EQ(_installer->bindingsMade(), kTable);
  // Construction effects come in binding order.
  auto entries = log.Entries();
  auto indexOf = [&](std::string_view text) {
    // A text that is missing gives entries.size(), which is not less than any index, so an absent
    // earlier message fails the comparison. With 12 entries the result would be 12, and 12 < 7 is
    // false.
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].text.find(text) != std::string::npos) return i;
    return entries.size();
  };
  EXPECT_LT(indexOf("TimeService initialized!"), indexOf("[ASSETS] Asset provider initialized"));
  EXPECT_LT(indexOf("[ASSETS] Asset provider initialized"), indexOf("[STATIC DATA] Catalogue loaded"));

  EXPECT_NE(_container.TryResolve<ApplicationService>(), nullptr);
  EXPECT_NE(_container.TryResolve<InputService>(), nullptr);
  EXPECT_NE(_container.TryResolve<TimeService>(), nullptr);
  EXPECT_NE(_container.TryResolve<GameSettingsService>(), nullptr);
  EXPECT_NE(_container.TryResolve<IAssetProvider>(), nullptr);
  EXPECT_NE(_container.TryResolve<IEconomicService>(), nullptr);
  EXPECT_NE(_container.TryResolve<IPersistanceDataService>(), nullptr);
  EXPECT_NE(_container.TryResolve<IGameplayTasksService>(), nullptr);
  EXPECT_NE(dynamic_cast<DummyVotingService*>(_container.TryResolve<IVotingService>()), nullptr);
  EXPECT_NE(dynamic_cast<AnalyticsService*>(_container.TryResolve<IAnalyticsService>()), nullptr);
  auto* ads = _container.TryResolve<IAdvertisingService>();
  ASSERT_NE(dynamic_cast<DummyAdvertisingService*>(ads), nullptr);
  EXPECT_TRUE(ads->IsInitialized());
  // The catalogue is complete for the first one who asks.
  EXPECT_NE(_container.Resolve<IStaticDataService>()->GetEntityData("crate"), nullptr);
  EXPECT_TRUE(_preferences.HasKey("ID_PREFS_TARGET_FPS"));  // the settings wrote their defaults
  // No ads SDK event was raised here: with ads off, installing alone starts the back ends.
  EXPECT_TRUE(log.Contains("[ANALYTICS] Back end A initialized!"));
}

TEST_F(ServicesInstallerTest, DisabledAnalyticsDropEventsButTheBackEndsStillStart) {
  auto context = Build(R"("DisableADS": true, "DisableAnalytics": true)");
  ASSERT_TRUE(context);
  EXPECT_NE(dynamic_cast<DummyAnalyticsService*>(_container.Resolve<IAnalyticsService>()), nullptr);
  // The dummy is only what callers resolve; the real component sits in the context and is started
  // all the same.
  EXPECT_TRUE((*context)->GetComponent<AnalyticsService>()->started());
}

TEST_F(ServicesInstallerTest, TheCommandLineOverridesTheAnalyticsSwitch) {
  // The template built below leaves DisableAnalytics out, so the true value can come only from
  // this override.
  SetServicesSwitchOverrides({.disableAnalytics = true});
  ASSERT_TRUE(Build(R"("DisableADS": true)"));
  EXPECT_TRUE(_installer->DisableAnalytics());
  EXPECT_NE(dynamic_cast<DummyAnalyticsService*>(_container.Resolve<IAnalyticsService>()), nullptr);
}

TEST_F(ServicesInstallerTest, AdsOnWithoutAnAdsServiceFailsStartUp) {
  _content.Write("Context", R"({"name": "Context", "components": [
    {"$type": "bonebox.ApplicationService", "$id": 2},
    {"$type": "bonebox.AnalyticsService", "$id": 3},
    {"$type": "bonebox.ServicesInstaller", "_applicationService": {"$ref": 2}, "_analyticsService": {"$ref": 3}}]}
  )");
  engine::log::LogCapture log;
  auto context = _loader.InstantiateContext("Context");
  // No advertising service is set and ads are on: refusing beats granting every reward for free.
  EXPECT_FALSE(context);
  EXPECT_TRUE(log.Contains("ads are on but \"_advertisingService\" is not set"));
}

TEST_F(ServicesInstallerTest, TheAdsSdkReadyEventStartsAnalyticsWhenAdsAreOn) {
  engine::GameObject* root = _engine.CreateGameObject("Context");
  auto* application = root->AddComponent<ApplicationService>();
  auto* analytics = root->AddComponent<AnalyticsService>();
  // No loader injects this component, so the test hands it the preferences itself.
  analytics->Construct(&_preferences);
  auto* installer = root->AddComponent<ServicesInstaller>();
  auto* ads = root->AddComponent<SceneAds>();
  installer->SetApplicationService(application);
  installer->SetAnalyticsService(analytics);
  installer->SetAdvertisingService(ads);
  installer->InstallBindings(_container);
  EXPECT_EQ(_container.Resolve<IAdvertisingService>(), ads);
  // With ads on, installing only subscribes; the event raised next is what starts analytics.
  EXPECT_FALSE(analytics->started());
  AdsSdkInitialized().Raise();
  EXPECT_TRUE(analytics->started());
  _engine.Destroy(root);
  _engine.Step(0.02f);
  // The events outlive the objects, so a subscription left behind would call into a destroyed
  // component.
  EXPECT_FALSE(AdsSdkInitialized().HasSubscribers());
  EXPECT_FALSE(StartedWithoutAdsSdk().HasSubscribers());
}

TEST_F(ServicesInstallerTest, ADuplicateCatalogueIdFailsStartUpNamingBothFiles) {
  // The fixture already wrote Crate with the ID crate; the same ID under another file name must
  // stop start-up rather than let one record replace the other.
  _content.Write("StaticData/Entities/Other", R"({"$type": "bonebox.ResourceEntity", "ID": "crate"})");
  engine::log::LogCapture log;
  EXPECT_FALSE(Build(R"("DisableADS": true)"));
  EXPECT_TRUE(log.Contains("\"StaticData/Entities/Crate\" and \"StaticData/Entities/Other\""));
}

#if !defined(BONEBOX_RELEASE)
// A developer build offers the developer tools exactly while the application is in developer
// mode (its default there); no content switch is read.
TEST_F(ServicesInstallerTest, TheTestingServiceIsBoundExactlyInDeveloperMode) {
  for (bool developerMode : {true, false}) {
    SCOPED_TRACE(developerMode);
    // Each pass has its own container, since a testing service bound in the first pass would still
    // be found in the second.
    engine::DiContainer container;
    container.Bind<engine::Preferences>().FromInstance(&_preferences);
    container.Bind<engine::AssetStore>().FromInstance(&_store);
    engine::GameObject* root = _engine.CreateGameObject("Context");
    auto* application = root->AddComponent<ApplicationService>();
    EXPECT_TRUE(application->Test());
    // The mode is set before InstallBindings, because the choice to bind the testing service is
    // made there.
    application->SetTest(developerMode);
    auto* installer = root->AddComponent<ServicesInstaller>();
    installer->SetApplicationService(application);
    // This object has no ads service, so ads must be off for installation to succeed.
    installer->SetDisableADS(true);
    installer->InstallBindings(container);
    EXPECT_EQ(container.HasBinding<ITestingService>(), developerMode);
    _engine.Destroy(root);
    _engine.Step(0.02f);
  }
}
#endif

TEST_F(ServicesInstallerTest, WorkshopSwitchChangesNoBinding) {
  BindFakeCloud();
  ASSERT_TRUE(Build(R"("DisableADS": true, "DisableWorkshop": true)"));
  // The switch arrives as true, and still every step runs and the real WorkshopService is bound.
  EXPECT_TRUE(_installer->DisableWorkshop());
  EXPECT_EQ(_installer->bindingsMade(), kTable);
  EXPECT_NE(dynamic_cast<WorkshopService*>(_container.TryResolve<IWorkshopService>()), nullptr);
}

TEST_F(ServicesInstallerTest, VotingOnStartsReadingTheCountersRightAfterBinding) {
  BindFakeCloud();
  _cloudStore.SetHold(true);
  ASSERT_TRUE(Build(R"("DisableADS": true)"));
  EXPECT_NE(dynamic_cast<VotingService*>(_container.TryResolve<IVotingService>()), nullptr);
  // No frame is stepped after Build, so the request must have been made during installation.
  // Comparing the whole list also shows that nothing else was asked of the store.
  EXPECT_EQ(_cloudStore.Requests(), std::vector<std::string>{"GetCollection Counters"});
}

TEST_F(ServicesInstallerTest, VotingOffReadsNoCounters) {
  BindFakeCloud();
  ASSERT_TRUE(Build(R"("DisableADS": true, "DisableVoting": true)"));
  EXPECT_NE(dynamic_cast<DummyVotingService*>(_container.TryResolve<IVotingService>()), nullptr);
  // An empty list also means that binding the workshop asks nothing of the document store.
  EXPECT_TRUE(_cloudStore.Requests().empty());
}

TEST_F(ServicesInstallerTest, WithoutACloudTheLocalStandInsLiveInTheDataFolder) {
  ASSERT_TRUE(Build(R"("DisableADS": true)"));
  EXPECT_NE(dynamic_cast<engine::LocalCloudDocumentStore*>(_container.TryResolve<engine::ICloudDocumentStore>()), nullptr);
  // The fixture points the data folder at data, so the Cloud folder is expected beneath it and has
  // to exist as soon as Build returns.
  EXPECT_TRUE(std::filesystem::is_directory(_content.root() / "data/Cloud"));
  EXPECT_NE(_container.TryResolve<IWorkshopService>(), nullptr);
}

}  // namespace
}  // namespace bonebox
