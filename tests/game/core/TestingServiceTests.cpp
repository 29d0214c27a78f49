// The developer actions: each does what its button says over the real progress services and a
// small catalogue (unlocks and locks that survive a restart, hidden things untouched, tasks back
// in progress, nothing stored left after dropping everything), and those that reach the file,
// workshop and locations services go to them, or log and do nothing when the composition has none.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/services/PersistanceDataService.h"
#include "game/core/testing/TestingService.h"
#include "game/meta/tasks/GameplayTasksService.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"
#include "tests/game/core/TempContent.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/workshop/IWorkshopService.h"

namespace bonebox {
namespace {

// Keeps the last test mode it was given, so a test can read back what was passed on. Its tasks are
// already completed, with an empty list and with no save, so nothing has to wait for them.
class RecordingWorkshop : public IWorkshopService {
 public:
  bool TestMode() const override { return _testMode; }
  void SetTestMode(bool testMode) override { _testMode = testMode; }
  engine::Task<std::vector<WorkshopMapSavePreview>> GetMapSavesPreviews() override {
    return engine::Task<std::vector<WorkshopMapSavePreview>>::FromResult({});
  }
  engine::Task<std::optional<LocationSaveFile>> DownloadWorkshopMapSave(WorkshopMapSavePreview) override {
    return engine::Task<std::optional<LocationSaveFile>>::FromResult(std::nullopt);
  }

 private:
  bool _testMode = false;
};

// Save folders that only count how often all saves are deleted.
class CountingFiles : public IFileManagementService {
 public:
  void Init() override {}
  std::optional<LocationSaveFile> ImportLocationSaveFileByPicker() override { return std::nullopt; }
  void PickFileToImport(std::function<void(std::optional<std::string>)>) override {}
  std::optional<LocationSaveFile> ImportPickedFile(const std::string&) override { return std::nullopt; }
  std::optional<LocationSaveFile> FindSaveReplacedByImport(const std::string&) override { return std::nullopt; }
  std::optional<LocationSaveFile> ImportLocationSaveFileFromZip(const std::filesystem::path&) override {
    return std::nullopt;
  }
  void ExportLocationSaveFile(const LocationSaveFile&) override {}
  std::optional<LocationSaveFile> CreateLocationSaveFile(const LocationSaveData&, const engine::PixelImage*) override {
    return std::nullopt;
  }
  std::optional<LocationSaveFile> GetLocationSaveFileFromFolder(const std::filesystem::path&) override {
    return std::nullopt;
  }
  std::vector<LocationSaveFile> GetLocationSaveFiles(const std::string&) override { return {}; }
  std::vector<LocationSaveFile> GetAllSaveFiles() override { return {}; }
  bool IsLocationSaveFileExist(const std::string&) override { return false; }
  bool IsLocationHaveSaves(const std::string&) override { return false; }
  bool DeleteLocationSaveFile(const LocationSaveFile&) override { return true; }
  void DeleteLocationSaveFiles(const std::string&) override {}
  void DeleteAllSaveFiles() override { ++deletions; }
  void SaveMapFilePreview(const engine::PixelImage&, const std::string&) override {}
  bool IsMapSaveFilePreviewExist(const std::string&) override { return false; }
  std::optional<engine::PixelImage> GetMapFilePreview(const std::string&) override { return std::nullopt; }

  int deletions = 0;
};

// Only the services these actions use are given; the others stay null and untouched.
TestingService MakeTesting(IWorkshopService* workshop, IFileManagementService* files) {
  // The arguments are positional. The fixture below shows the order: catalogue, persistence,
  // balance, ads, tasks, a sixth that is null there too, then workshop and files.
  return TestingService(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, workshop, files);
}

TEST(TestingServiceTest, WorkshopTestModeAndSaveDeletionGoToTheirServices) {
  RecordingWorkshop workshop;
  CountingFiles files;
  TestingService developer = MakeTesting(&workshop, &files);
  // Switched on first and then off, because false is also the value the fake starts with: a check
  // for false alone would pass even if no call arrived.
  developer.SetWorkshopTestMode(true);
  EXPECT_TRUE(workshop.TestMode());
  developer.SetWorkshopTestMode(false);
  EXPECT_FALSE(workshop.TestMode());
  developer.ClearLocationSaves();
  EXPECT_EQ(files.deletions, 1);
}

TEST(TestingServiceTest, WithoutTheirServicesTheActionsLogAndDoNothing) {
  // Created before the service and the actions, so that it is already listening when the messages
  // are written.
  engine::log::LogCapture log;
  TestingService developer = MakeTesting(nullptr, nullptr);
  developer.SetWorkshopTestMode(true);
  developer.ClearLocationSaves();
  // The helper never supplies a locations service, so this action has to take its null path as
  // well.
  developer.ReloadLocation();
  EXPECT_TRUE(log.Contains("[TESTING] No workshop service: its test mode is not changed"));
  EXPECT_TRUE(log.Contains("[TESTING] No file service: the location saves are not deleted"));
  EXPECT_TRUE(log.Contains("[TESTING] No locations service: the location is not reloaded"));
}

// Counts the cooldown resets it is asked for.
class CountingAds final : public IAdvertisingService {
 public:
  // Separate counters for the two cooldowns, so a test can tell a reset of one from a reset of the
  // other.
  int interDrops = 0;
  int adFreeDrops = 0;
  bool IsInitialized() const override { return true; }
  bool AdsDisabled() const override { return false; }
  int AdsDisabledTimer() const override { return 0; }
  int InterstitialTimer() const override { return 0; }
  bool ReadyToShowInter() const override { return false; }
  // A rewarded ad fails at once here: only the failure callback runs, so no reward can be handed
  // out by accident.
  void ShowRewardAds(std::function<void()>, std::function<void()> afterFailure) override { afterFailure(); }
  void ShowInterstitialAds(std::function<void()>) override {}
  void ShowBannerAds() override {}
  void HideBannerAds() override {}
  void DisableAds(bool) override {}
  void DropInterCooldown() override { ++interDrops; }
  void DropDisableAdsCooldown() override { ++adFreeDrops; }
};

// A balance the currency actions can be seen on.
class Balance final : public IEconomicService {
 public:
  // One number stands for all currencies, as the type argument is ignored below. Tests also set it
  // directly to choose a starting balance.
  int coins = 0;
  // Spending is always refused and takes nothing, so only AddPlayerCurrency can change the balance
  // from the service's side.
  bool TrySpendPlayerCurrency(PlayerCurrencyType, int) override { return false; }
  void AddPlayerCurrency(PlayerCurrencyType, int count) override { coins += count; }
  bool IsEnoughCurrency(PlayerCurrencyType, int count) const override { return coins >= count; }
  int GetCurrentCurrency(PlayerCurrencyType) const override { return coins; }
  void IncreaseSalableEntityState(SalableEntity&) override {}
};

// `status` is written as the stored number of an EntityStatus; the fixture uses 3 for the hidden
// thing.
std::string Thing(const std::string& id, int status) {
  return R"({"$type": "bonebox.ResourceEntity", "ID": ")" + id + R"(", "_entityStatus": )" + std::to_string(status) + "}";
}

// The ID doubles as the preference key of the unlock progress, as the fixture's SetInt calls show.
// The function has internal linkage, so it does not clash with the builder of the same name in the
// catalogue tests.
std::string Salable(const std::string& id, const std::string& thing, int price) {
  return R"({"$type": "bonebox.SalableEntity", "ID": ")" + id + R"(", "SalableResourceEntity": ")" + thing +
         R"(", "Price": )" + std::to_string(price) + "}";
}

// A crate locked behind 2 ads, a saw already paid for, a hidden prop with 1 of its 4 ads watched,
// two tasks; the services over stored preferences, as a run of the game has them.
class TestingActionsTest : public ::testing::Test {
 protected:
  // The order matters: content files and stored progress come first, then the catalogue is loaded,
  // and last the stored progress is laid over the loaded records. Laying it over before Load()
  // would find no records to fill.
  TestingActionsTest() {
    _content.Write("StaticData/Entities/Crate", Thing("crate", 1));
    _content.Write("StaticData/Entities/Saw", Thing("saw", 0));
    _content.Write("StaticData/Entities/Secret", Thing("secret", 3));
    _content.Write("StaticData/ShopCards/CrateUnlock", Salable("crate-unlock", "StaticData/Entities/Crate", 2));
    _content.Write("StaticData/ShopCards/SawUnlock", Salable("saw-unlock", "StaticData/Entities/Saw", 3));
    _content.Write("StaticData/ShopCards/SecretUnlock", Salable("secret-unlock", "StaticData/Entities/Secret", 4));
    _content.Write("StaticData/GameplayTasks/Sapper",
                   R"({"$type": "bonebox.GameplayTask", "ID": "sapper", "TaskID": 14, "MaxValue": 3})");
    _content.Write("StaticData/GameplayTasks/Driver",
                   R"({"$type": "bonebox.GameplayTask", "ID": "driver", "TaskID": 9, "MaxValue": 5})");
    // 3 steps of a price of 3 make the saw fully paid, while the next line leaves the secret prop
    // at 1 of 4. The crate has no entry and so starts without progress.
    _preferences.SetInt("saw-unlock", 3);
    _preferences.SetInt("secret-unlock", 1);
    _catalogue.Load();
    _persistance.LoadPersistanceDataToStaticData();
  }

  // The unlock progress and status of a thing as the next start of the game reads them back.
  struct AfterRestart {
    int progress;
    EntityStatus status;
  };
  // Plays the start of a new run: preferences read again from prefs.json, a second catalogue, and
  // the stored progress applied to it. A change that was made only in the fixture's own
  // preferences and never reached the file does not show up here. The result holds plain values,
  // so it stays usable after these local services are gone.
  AfterRestart Restarted(const std::string& salableID) {
    engine::Preferences stored(_content.root() / "prefs.json");
    stored.Load();
    StaticDataService catalogue(_store);
    catalogue.Load();
    PersistanceDataService persistance(&catalogue, &stored);
    persistance.LoadPersistanceDataToStaticData();
    for (SalableEntity* salable : catalogue.GetAllSalableEntities())
      if (salable->ID() == salableID) return {salable->CurentState(), salable->GetSalableResourceEntity()->Status()};
    // ADD_FAILURE records the failure but does not leave the function, so a value must still be
    // returned; -1 matches no progress that a test expects.
    ADD_FAILURE() << "no unlock record " << salableID;
    return {-1, EntityStatus::Hidden};
  }
  // Reads the live catalogue, in contrast to Restarted. The pointer is not checked, so `id` must
  // be one of the things the constructor writes.
  EntityStatus StatusOf(const std::string& id) { return _catalogue.GetEntityData(id)->Status(); }

  // Declaration order is construction order: the folder comes first because the store and the
  // preferences take paths inside it, and the service under test comes last because it is given
  // pointers to the others. It is therefore also destroyed before any of them.
  testing::TempContent _content;
  engine::Engine _engine;
  engine::AssetStore _store{_content.root()};
  // The same path that Restarted opens, which is how the two sets of services share what is
  // stored.
  engine::Preferences _preferences{_content.root() / "prefs.json"};
  StaticDataService _catalogue{_store};
  PersistanceDataService _persistance{&_catalogue, &_preferences};
  DummyAnalyticsService _analytics;
  GameplayTasksService _tasks{&_persistance, &_catalogue, &_analytics};
  CountingAds _ads;
  Balance _balance;
  RecordingWorkshop _workshop;
  CountingFiles _files;
  // The sixth argument is null: no test of this fixture uses a locations service.
  TestingService _testing{&_catalogue, &_persistance, &_balance, &_ads, &_tasks, nullptr, &_workshop, &_files};
};

// From the starting state the crate must go from 0 to 2 of 2, the saw stay at 3 of 3, and the
// hidden prop stay at 1 of 4. The live status is checked first, then the same things as a new
// start reads them.
TEST_F(TestingActionsTest, UnlockingEverythingPaysEveryVisibleThingInFullAndSurvivesARestart) {
  _testing.OpenAllLockedItems();
  EXPECT_EQ(StatusOf("crate"), EntityStatus::Unlocked);
  EXPECT_EQ(StatusOf("saw"), EntityStatus::Unlocked);
  EXPECT_EQ(StatusOf("secret"), EntityStatus::Hidden);
  struct Case {
    const char* salable;
    int progress;
    EntityStatus status;
  };
  for (const Case c : {Case{"crate-unlock", 2, EntityStatus::Unlocked}, Case{"saw-unlock", 3, EntityStatus::Unlocked},
                       Case{"secret-unlock", 1, EntityStatus::Hidden}}) {
    // The same lines run for every case, so the trace adds the record's ID to a failure message.
    SCOPED_TRACE(c.salable);
    const AfterRestart read = Restarted(c.salable);
    EXPECT_EQ(read.progress, c.progress);
    EXPECT_EQ(read.status, c.status);
  }
}

TEST_F(TestingActionsTest, LockingEverythingAgainAlsoLocksWhatAdsPaidForAndLeavesHiddenThingsAlone) {
  // The crate is paid for by its two ads first, as the unlock windows do it.
  for (SalableEntity* salable : _catalogue.GetAllSalableEntities())
    if (salable->ID() == "crate-unlock") {
      // Progress and status are two separate pieces of data: the state is set and saved on the
      // unlock record here, and the status is saved for the thing itself after the loop.
      salable->SetCurentState(2);
      _persistance.SaveSalableEntityStatus(*salable);
    }
  _persistance.SaveResourceEntityStatus("crate", EntityStatus::Unlocked);
  // Makes sure the crate really was open; otherwise the check for Locked after the reset would
  // pass without the reset having done anything.
  ASSERT_EQ(StatusOf("crate"), EntityStatus::Unlocked);

  _testing.ResetAllLockedItems();
  EXPECT_EQ(StatusOf("crate"), EntityStatus::Locked);
  EXPECT_EQ(StatusOf("saw"), EntityStatus::Locked);
  EXPECT_EQ(StatusOf("secret"), EntityStatus::Hidden);
  // Both start from full payment, the crate with 2 and the saw with 3, and both must read back as
  // 0. Progress left at the price would count as purchased again.
  for (const char* salable : {"crate-unlock", "saw-unlock"}) {
    SCOPED_TRACE(salable);
    const AfterRestart read = Restarted(salable);
    EXPECT_EQ(read.progress, 0);
    EXPECT_EQ(read.status, EntityStatus::Locked);
  }
  // The hidden prop keeps its one watched ad: resetting the visible things must not wipe its
  // stored progress.
  EXPECT_EQ(Restarted("secret-unlock").progress, 1);
}

TEST_F(TestingActionsTest, ResettingTasksPutsEveryTaskBackInProgressFromZero) {
  // The two tasks are put into different states, one completed and rewarded and the other only
  // begun, so the reset has to work from both.
  _tasks.CompleteTaskProgressByID(TaskID::Sapper);
  _tasks.RewardTask(TaskID::Sapper);
  _tasks.IncreaseGameplayTaskProgressByID(TaskID::DriverLicense);
  _testing.ResetTasks();
  for (GameplayTask* task : _catalogue.GetAllGameplayTasks()) {
    SCOPED_TRACE(task->ID());
    EXPECT_EQ(task->GameplayTaskState, GameplayTaskState::InProgress);
    EXPECT_EQ(task->CurrentValue, 0);
  }
  // Applies the stored data to the same records again. A reset made only in memory would be undone
  // here by the old stored state.
  _persistance.LoadPersistanceDataToStaticData();  // what the next start reads
  for (GameplayTask* task : _catalogue.GetAllGameplayTasks()) EXPECT_EQ(task->GameplayTaskState, GameplayTaskState::InProgress);
}

TEST_F(TestingActionsTest, TheAdTimersAndTheCurrencyGoToTheirServices) {
  _testing.ResetInterCD();
  EXPECT_EQ(_ads.interDrops, 1);
  _testing.ResetAdsCD();
  EXPECT_EQ(_ads.adFreeDrops, 1);
  _testing.Get100000Money();
  EXPECT_EQ(_balance.coins, 100000);
  _balance.coins = 730;
  // The fake refuses all spending, so 0 can only be reached by adding the negative of the whole
  // balance, 730 + (-730). Clamping or a fixed amount would leave another number.
  _testing.ResetMoney();
  EXPECT_EQ(_balance.coins, 0);
}

TEST_F(TestingActionsTest, DroppingEverythingLeavesNoStoredPreferenceAndDeletesTheSaves) {
  // A key that belongs to no catalogue record, so removing only the unlock and task progress would
  // not be enough to pass.
  _preferences.SetInt("MUSIC_VOLUME", 4);
  _tasks.CompleteTaskProgressByID(TaskID::Sapper);
  _testing.DropAllData();
  EXPECT_EQ(_files.deletions, 1);
  EXPECT_EQ(_ads.interDrops, 1);
  EXPECT_EQ(_ads.adFreeDrops, 1);
  // Read from the file by a fresh object, so keys cleared only in the fixture's memory would still
  // be found.
  engine::Preferences stored(_content.root() / "prefs.json");
  stored.Load();
  for (const char* key : {"MUSIC_VOLUME", "saw-unlock", "secret-unlock", "crate-unlock"}) EXPECT_FALSE(stored.HasKey(key)) << key;
  // Every start-up value is the first run's again.
  EXPECT_EQ(Restarted("saw-unlock").progress, 0);
  // The saw counted as paid only through its stored 3 steps; with the entry gone it is back to 0
  // of 3 and so locked.
  EXPECT_EQ(Restarted("saw-unlock").status, EntityStatus::Locked);
}

}  // namespace
}  // namespace bonebox
