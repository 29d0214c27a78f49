/*
 * Checks how saved progress meets the static catalogue: loading stored steps into the records,
 * deriving statuses from them, saving changes and dropping everything. The fixture writes a small
 * catalogue to a temporary folder, loads it, and puts the persistence service between the
 * catalogue and the preferences. Progress therefore lives twice, in the records in memory and in
 * the store, and the tests look at both. A derived fixture adds the manager that resets the two
 * together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/QualitySettings.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/services/EconomicService.h"
#include "game/core/services/GamePersistanceDataManager.h"
#include "game/core/services/GameSettingsService.h"
#include "game/core/services/PersistanceDataService.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

std::string Thing(const std::string& id, int status = 1) {
  return R"({"$type": "bonebox.ResourceEntity", "ID": ")" + id + R"(", "_entityStatus": )" + std::to_string(status) + "}";
}

// Refers to the thing by its path in the content folder, such as "StaticData/Entities/Crate", and
// not by its ID.
std::string Salable(const std::string& id, const std::string& thing, int price) {
  return R"({"$type": "bonebox.SalableEntity", "ID": ")" + id + R"(", "SalableResourceEntity": ")" + thing +
         R"(", "Price": )" + std::to_string(price) + "}";
}

// Every mission is written as completed, so the reset test can see that the flag gets cleared.
std::string Mission(const std::string& id, int category) {
  return R"({"$type": "bonebox.MissionLocationEntity", "ID": ")" + id +
         R"(", "LocationType": 3, "SceneName": "Yard", "Completed": true, "MissionCategory": )" +
         std::to_string(category) + "}";
}

// A small catalogue: a crate bought for 2 ads, a free barrel, a hidden prop, three walking
// missions and one gun mission, and one task.
class PersistanceDataTest : public ::testing::Test {
 protected:
  PersistanceDataTest() {
    _content.Write("StaticData/Entities/Crate", Thing("crate"));
    _content.Write("StaticData/Entities/Barrel", Thing("barrel"));
    _content.Write("StaticData/Entities/Secret", Thing("secret", 3));
    _content.Write("StaticData/ShopCards/CrateUnlock", Salable("crate-unlock", "StaticData/Entities/Crate", 2));
    _content.Write("StaticData/ShopCards/BarrelUnlock", Salable("barrel-unlock", "StaticData/Entities/Barrel", 0));
    _content.Write("StaticData/ShopCards/SecretUnlock", Salable("secret-unlock", "StaticData/Entities/Secret", 1));
    _content.Write("StaticData/Locations/WalkA", Mission("walk-a", 0));
    _content.Write("StaticData/Locations/WalkB", Mission("walk-b", 0));
    _content.Write("StaticData/Locations/WalkC", Mission("walk-c", 0));
    _content.Write("StaticData/Locations/GunA", Mission("gun-a", 1));
    _content.Write("StaticData/GameplayTasks/Sapper",
                   R"({"$type": "bonebox.GameplayTask", "ID": "sapper", "TaskID": 14, "MaxValue": 3})");
    // Has to come after the writes above, as the catalogue is filled from these files.
    _catalogue.Load();
  }
  // The quality settings are static, and the derived fixture's settings service changes them, so
  // they are put back for later tests.
  ~PersistanceDataTest() override { engine::QualitySettings::Reset(); }

  // Gives null for an unknown ID. The tests use the result without a check, so they must name a
  // record the fixture has written.
  SalableEntity* SalableOf(const std::string& id) {
    for (SalableEntity* s : _catalogue.GetAllSalableEntities())
      if (s->ID() == id) return s;
    return nullptr;
  }
  EntityStatus StatusOf(const std::string& id) { return _catalogue.GetEntityData(id)->Status(); }
  LocationState StateOf(const std::string& id) { return _catalogue.GetLocationData(id)->State(); }

  // Declared first because the store and the preferences take their paths from it; the catalogue
  // and the service below build on those in turn.
  testing::TempContent _content;
  engine::Engine _engine;
  engine::AssetStore _store{_content.root()};
  engine::Preferences _preferences{_content.root() / "prefs.json"};
  StaticDataService _catalogue{_store};
  PersistanceDataService _service{&_catalogue, &_preferences};
};

TEST_F(PersistanceDataTest, AFreshInstallReadsTheDocumentedDefaults) {
  EXPECT_EQ(_service.GetSelectedPlayerSkin(), SkinID::Player);
  EXPECT_TRUE(_service.IsItFirstLaunch());
  _service.SetNotFirstLaunch();
  EXPECT_FALSE(_service.IsItFirstLaunch());
  // The stored value is the reverse of the question: 1 means that the first launch is over.
  EXPECT_EQ(_preferences.GetInt("ID_FIRST_LAUNCH"), 1);
}

TEST_F(PersistanceDataTest, StatusesAreDerivedFromThePaidStepsAndHiddenStaysHidden) {
  // A salable record stores its steps under its bare ID, while a task adds "state" or "value" to
  // its ID.
  _preferences.SetInt("crate-unlock", 2);
  _preferences.SetInt("secret-unlock", 5);
  _preferences.SetInt("sapperstate", 1);
  _preferences.SetInt("sappervalue", 3);
  engine::log::LogCapture log;
  _service.LoadPersistanceDataToStaticData();
  EXPECT_EQ(SalableOf("crate-unlock")->CurentState(), 2);
  EXPECT_EQ(SalableOf("secret-unlock")->CurentState(), 5);  // its steps load, its status stays
  // One line per record the player can see; the hidden one is not reported.
  EXPECT_EQ(log.Count(" salavble data loaded!"), 2u);
  EXPECT_FALSE(log.Contains("secret-unlock salavble data loaded!"));
  EXPECT_TRUE(log.Contains("All Persistance Salable Data Loaded!"));
  EXPECT_EQ(StatusOf("crate"), EntityStatus::Unlocked);   // state == price
  EXPECT_EQ(StatusOf("barrel"), EntityStatus::Unlocked);  // price 0: bought from the start
  EXPECT_EQ(StatusOf("secret"), EntityStatus::Hidden);
  GameplayTask* task = _catalogue.GetAllGameplayTasks().front();
  EXPECT_EQ(task->CurrentValue, 3);
  // The stored state of 1 together with a value of 3, the task's MaxValue, reads back as
  // completed.
  EXPECT_EQ(task->GameplayTaskState, GameplayTaskState::Completed);

  _preferences.SetInt("crate-unlock", 1);
  // A second load over the same records has to lower a status as well as raise it: one paid step
  // is less than the price of 2, so the crate locks again.
  _service.LoadPersistanceDataToStaticData();
  EXPECT_EQ(StatusOf("crate"), EntityStatus::Locked);  // below the price
}

TEST_F(PersistanceDataTest, OnlySavingTheSkinRaisesTheChangeEvent) {
  int raised = 0;
  auto token = _service.PersistanceDataChanged.Subscribe([&] { ++raised; });
  _service.SaveSalableEntityStatus(*SalableOf("crate-unlock"));
  _service.SaveTaskStatus("sapper", 2, GameplayTaskState::InProgress);
  // Neither the salable record nor the task save counts as a change for the listeners.
  EXPECT_EQ(raised, 0);
  _service.SaveSelectedPlayerSkin(SkinID::Zombie);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(_service.GetSelectedPlayerSkin(), SkinID::Zombie);
  EXPECT_FALSE(_preferences.IsDirty());  // every save flushes
  _service.PersistanceDataChanged.Unsubscribe(token);
}

TEST_F(PersistanceDataTest, SpendingIsAlwaysRefusedAndTheBalanceIsZero) {
  EconomicService economy(&_service);
  // Even a cost of 0 is refused, although a balance of 0 would cover it.
  EXPECT_FALSE(economy.TrySpendPlayerCurrency(PlayerCurrencyType::Soft, 0));
  economy.AddPlayerCurrency(PlayerCurrencyType::Soft, 50);
  // The 50 just added leave no trace in the balance.
  EXPECT_EQ(economy.GetCurrentCurrency(PlayerCurrencyType::Soft), 0);
}

// Starts from progress worth losing: an unlocked crate, a task with a value and a changed frame
// rate. The base fixture is built first, so the catalogue is already loaded when the manager
// receives it.
class DropAllDataTest : public PersistanceDataTest {
 protected:
  DropAllDataTest() {
    GameObjectWithManager();
    _preferences.SetInt("crate-unlock", 2);
    _preferences.SetInt("sappervalue", 3);
    _preferences.SetInt("sapperstate", 2);
    // Written after the settings service was built, since building it stores the default of 60 and
    // would overwrite this value.
    _preferences.SetInt("ID_PREFS_TARGET_FPS", 300);
    // Copies the stored steps into the records, so the reset has memory to clear as well as the
    // store.
    _service.LoadPersistanceDataToStaticData();
  }
  void GameObjectWithManager() {
    _manager = _engine.CreateGameObject("Menu")->AddComponent<GamePersistanceDataManager>();
    _manager->Construct(&_catalogue, &_service, &_economy, &_settings);
  }

  EconomicService _economy{&_service};
  GameSettingsService _settings{_preferences};
  GamePersistanceDataManager* _manager = nullptr;
};

TEST_F(DropAllDataTest, ResetsMemoryAndStoreSoThatALaterSaveCannotBringTheProgressBack) {
  // Without this the later check for a locked crate could pass on a record that had not been
  // unlocked in the first place.
  ASSERT_EQ(StatusOf("crate"), EntityStatus::Unlocked);
  _manager->DropAllDataAsFirstLaunch();

  EXPECT_EQ(SalableOf("crate-unlock")->CurentState(), 0);
  EXPECT_EQ(StatusOf("crate"), EntityStatus::Locked);
  // Statuses are worked out again from zero steps: 0 covers the barrel's price of 0 but not the
  // crate's price of 2.
  EXPECT_EQ(StatusOf("barrel"), EntityStatus::Unlocked);
  EXPECT_EQ(StatusOf("secret"), EntityStatus::Hidden);
  GameplayTask* task = _catalogue.GetAllGameplayTasks().front();
  EXPECT_EQ(task->CurrentValue, 0);
  EXPECT_EQ(task->GameplayTaskState, GameplayTaskState::InProgress);
  EXPECT_FALSE(_preferences.HasKey("crate-unlock"));
  // A second object reads the file itself, so deletions that had stayed in memory would show here.
  engine::Preferences onDisk(_content.root() / "prefs.json");  // deleted and flushed
  onDisk.Load();
  EXPECT_FALSE(onDisk.HasKey("crate-unlock"));
  EXPECT_FALSE(onDisk.HasKey("sappervalue"));
  EXPECT_EQ(_preferences.GetInt("ID_PREFS_TARGET_FPS"), 60);  // the defaults are back

  // The next unlock step starts from zero, in memory and in the store.
  _economy.IncreaseSalableEntityState(*SalableOf("crate-unlock"));
  _service.SaveSalableEntityStatus(*SalableOf("crate-unlock"));
  _service.LoadPersistanceDataToStaticData();
  // One step from zero gives 1, still below the price of 2. Had the old 2 stayed in memory, the
  // step would have given 3 and the save would have brought the crate back.
  EXPECT_EQ(SalableOf("crate-unlock")->CurentState(), 1);
  EXPECT_EQ(StatusOf("crate"), EntityStatus::Locked);
}

// The rule counts within each category: the three walking missions become unlocked, locked and in
// development.
TEST_F(DropAllDataTest, MissionsOfACategoryGetFirstUnlockedLastInDevelopmentTheRestLocked) {
  _manager->DropAllDataAsFirstLaunch();
  EXPECT_EQ(StateOf("walk-a"), LocationState::Unlocked);
  EXPECT_EQ(StateOf("walk-b"), LocationState::Locked);
  EXPECT_EQ(StateOf("walk-c"), LocationState::InDevelopment);
  // It is both the first and the last of its category, and being first wins.
  EXPECT_EQ(StateOf("gun-a"), LocationState::Unlocked);  // a single mission
  // The record was written as completed, so the reset has to clear this flag along with the state.
  EXPECT_FALSE(dynamic_cast<MissionLocationEntity*>(_catalogue.GetLocationData("walk-c"))->Completed);
}

}  // namespace
}  // namespace bonebox
