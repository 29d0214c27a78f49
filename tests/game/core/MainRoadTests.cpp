// The real game's road on the shipped content, stepped headless: start-up, main menu, a location
// and back, with the order of events and windows the player sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/installers/GameBootstraper.h"
#include "game/core/services/ApplicationService.h"
#include "game/telemetry/ads/StandInAdsSdk.h"
#include "game/core/services/IPlayer.h"
#include "game/core/locations/LocationsService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox {
namespace {

constexpr const char* kPlaygroundID = "d232e0e381c3c3ef0eaab861b5f14d96";
constexpr const char* kDesertID = "9695fdca8144dc538ad4b4102a2fbe95";  // its scene is not built yet
constexpr const char* kCrateID = "f691dca3f69988ce1c0cc2d0cdbe0b72";

// Boots the shipped game for each test and adds the two waits the tests share. Both step frames
// until the scene, the windows or the log show that the place is ready, and their result tells
// whether that point was reached.
class MainRoadTest : public ::testing::Test, public testing::ShippedGame {
 protected:
  // Fatal assertions cannot be used in a constructor, so a failed boot is recorded here as a
  // non-fatal failure.
  MainRoadTest() { EXPECT_TRUE(Boot()); }

  // Until the menu is up and the loading screen gone.
  bool ToMainMenu() {
    // The scene's name alone would not do: a load requested while another still runs is refused,
    // so the service has to be idle before a test goes on.
    return StepUntil([&] {
      return SceneName() == "MainMenu" && !Locations().IsLoading() && !_engine.Find("UILoadingWindow") &&
             _engine.Find("UIMainMenuWindow");
    });
  }
  bool ToPlayground() {
    Locations().LoadSandboxLocationByID(kPlaygroundID);
    return StepUntil([&] {
      // The main menu opens a fade-in too: only the Playground's counts.
      const int unfade = IndexOf("Open Window UIUnfadeWindow", IndexOf("Location loaded: Playground"));
      // A negative index means no match. It is tested before it serves as the start of the next
      // search.
      return SceneName() == "Playground" && unfade >= 0 && IndexOf("Close Window UILoadingWindow", unfade) >= 0;
    });
  }
};

TEST_F(MainRoadTest, StartUpOpensTheLoadingWindowThenLoadsTheMainMenuAfterTwoSecondsAndSendsTheGameStart) {
  _preferences.SetInt("gdpr", 1);  // events are kept only with the player's consent
  ASSERT_TRUE(StepUntil([&] { return _log.Contains("Open Window UILoadingWindow"); }));
  const double opened = _engine.time().time;
  ASSERT_TRUE(ToMainMenu());
  // The small tolerance allows for rounding in a time that is summed up frame by frame.
  EXPECT_GE(_engine.time().time - opened, 2.0 - 1e-6);
  const int loading = IndexOf("Open Window UILoadingWindow");
  const int loadedMenu = IndexOf("Location loaded: Main Menu");
  // The loading window is known to be in the log by now, so its index is at least 0. A missing
  // entry would give a negative index and fail these comparisons too.
  EXPECT_LT(loading, IndexOf("'GameStart' event sended!"));
  EXPECT_LT(loading, loadedMenu);
  EXPECT_GE(IndexOf("[LAUNCH] Has no 'FirstLaunchDate' field. It's first launch: "), 0);
  EXPECT_GE(IndexOf("Open Window UIMainMenuWindow"), 0);
  EXPECT_EQ(Locations().CurrentLocation(), Catalogue().GetMainMenuLocation());
}

TEST_F(MainRoadTest, AnAdsSdkThatNeverReportsReadyHoldsTheStartBackOnlyUntilTheTimeOut) {
  auto* sdk = _engine.FindObjectOfType<StandInAdsSdk>();
  ASSERT_NE(sdk, nullptr);
  // A million seconds is more than eleven days of game time, far beyond what the test steps
  // through.
  sdk->SetInitializeDelaySeconds(1e6f);
  _preferences.SetInt("gdpr", 1);
  ASSERT_TRUE(StepUntil([&] { return _log.Contains("Open Window UILoadingWindow"); }));
  EXPECT_TRUE(_log.Contains("[ANALYTICS] Back end A initialized!")) << "analytics start without the SDK too";
  // Read once the loading window has opened, so it shows that the start waited for the full
  // time-out.
  EXPECT_GE(_engine.time().realtimeSinceStartup, GameBootstraper::kAdsReadyTimeoutSeconds - 1e-3);
  EXPECT_TRUE(_log.Contains("[BOOT] The ads SDK has not reported ready after 10 s: the game starts without ads"));
  ASSERT_TRUE(ToMainMenu());
  EXPECT_FALSE(sdk->IsInitialized());
}

TEST_F(MainRoadTest, TheMainMenuStartsTheApplicationServiceAndReportsTheVisit) {
  _preferences.SetInt("gdpr", 1);  // events are kept only with the player's consent
  auto* application = _container.Resolve<ApplicationService>();
  bool reachable = true;
  // Puts a local flag in place of the real network check, so the test decides when the connection
  // drops.
  application->SetReachabilityProbe([&] { return reachable; });
  std::vector<bool> changes;
  application->InternetConnectionChanged.Subscribe([&](bool connected) { changes.push_back(connected); });
  ASSERT_TRUE(ToMainMenu());
  // The exact count matters: a second start of the service or a second report of the same visit
  // would fail here.
  EXPECT_EQ(_log.Count("[APPLICATION SERVICE] Init"), 1u);
  EXPECT_EQ(_log.Count("[ANALYTICS] 'MainMenu' event sended!"), 1u);
  // The reachability poll runs from then on: a lost connection is heard within one period.
  reachable = false;
  // 360 steps of 1/60 s make six seconds of game time.
  for (int i = 0; i < 6 * 60; ++i) _engine.Step(1.0f / 60.0f);
  // The single entry also shows that being connected at the start is not announced as a change.
  EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(MainRoadTest, APlayableLocationCreatesThePlayerAtTheSpawnPointAndClosesTheLoadingWindowLast) {
  ASSERT_TRUE(ToMainMenu());
  // Start-up opened and closed a loading window as well. Without clearing the log, the searches
  // below would find those entries first.
  _log.Clear();
  ASSERT_TRUE(ToPlayground());
  const int loading = IndexOf("Open Window UILoadingWindow");
  // Each search begins at the previous hit, so the four entries have to appear in this order and
  // not just somewhere in the log.
  const int bound = IndexOf("[PLAYER] Bound to \"", loading);
  const int unfade = IndexOf("Open Window UIUnfadeWindow", bound);
  const int closed = IndexOf("Close Window UILoadingWindow", unfade);
  EXPECT_GE(loading, 0);
  EXPECT_GT(bound, loading);
  EXPECT_GT(unfade, bound);
  EXPECT_GT(closed, unfade);
  EXPECT_LT(IndexOf("Close Window UIMainMenuWindow"), IndexOf("Scene loaded: Scenes/Playground")) << "menus close first";

  IPlayer* player = _engine.FindObjectOfType<IPlayer>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->BindedInteractable(), nullptr);
  const engine::GameObject* spawn = _engine.FindWithTag("SpawnPoint");
  ASSERT_NE(spawn, nullptr);
  // It stands on the ground under the spawn point, which the location keeps a metre up.
  const engine::Vector3 at = player->BindedInteractable()->Root()->position();
  const engine::Vector3 point = spawn->transform().position();
  // The horizontal distance is checked apart from the height: a spawn point at height 3 should
  // give a player at about 2, within half a unit sideways.
  EXPECT_LT(glm::distance(engine::Vector2(at.x, at.z), engine::Vector2(point.x, point.z)), 0.5f);
  EXPECT_NEAR(at.y, point.y - 1.0f, 0.1f);
  EXPECT_EQ(Locations().CurrentLocation()->ID(), kPlaygroundID);
}

TEST_F(MainRoadTest, ASecondLoadWhileOneRunsIsRefused) {
  ASSERT_TRUE(ToMainMenu());
  LocationEntity* playground = Catalogue().GetLocationData(kPlaygroundID);
  EXPECT_TRUE(Locations().LoadLocation(playground, nullptr));
  // The refusal shows in the result, and the first load goes on undisturbed.
  EXPECT_FALSE(Locations().LoadLocation(Catalogue().GetMainMenuLocation(), nullptr));
  ASSERT_TRUE(StepUntil([&] { return !Locations().IsLoading(); }));
  // Half a second more, so that a second load that had been queued instead of refused would have
  // time to show.
  for (int i = 0; i < 30; ++i) _engine.Step(1.0f / 60.0f);
  EXPECT_EQ(SceneName(), "Playground");
  // The one entry is from start-up, as the log has not been cleared since.
  EXPECT_EQ(_log.Count("Scene loaded: Scenes/MainMenu"), 1u);
}

TEST_F(MainRoadTest, TheLocationIsCurrentFromTheStartOfItsLoadSoItsSceneSeesItWhileWaking) {
  ASSERT_TRUE(ToMainMenu());
  LocationEntity* playground = Catalogue().GetLocationData(kPlaygroundID);
  Locations().LoadSandboxLocationByID(kPlaygroundID);
  // Checked before any step, so the location has to be set within the call itself.
  EXPECT_EQ(Locations().CurrentLocation(), playground);
  // Every frame of the load, the scene's awake, enable and start among them.
  while (Locations().IsLoading()) {
    _engine.Step(1.0f / 60.0f);
    // A fatal check, so the loop stops at the first frame with a wrong location instead of
    // reporting every later one.
    ASSERT_EQ(Locations().CurrentLocation(), playground);
  }
  EXPECT_EQ(SceneName(), "Playground");
}

TEST_F(MainRoadTest, AFailedLoadKeepsTheCurrentLocationAndReturnsToTheMainMenu) {
  ASSERT_TRUE(ToMainMenu());
  ASSERT_TRUE(ToPlayground());
  LocationEntity* before = Locations().CurrentLocation();
  _log.Clear();
  LocationEntity* currentAtFailure = nullptr;
  // The value has to be read inside the handler, because the return to the main menu changes the
  // current location again soon after.
  Locations().LocationLoadFailed.Subscribe(
      [&](LocationEntity*, const std::string&) { currentAtFailure = Locations().CurrentLocation(); });
  Locations().LoadSandboxLocationByID(kDesertID);
  // The location being loaded is current even though its load will fail. The sequence is the
  // desert, then the Playground again by the time of the event, then the main menu.
  EXPECT_EQ(Locations().CurrentLocation(), Catalogue().GetLocationData(kDesertID));
  ASSERT_TRUE(StepUntil([&] { return _log.Contains("could not be loaded"); }));
  EXPECT_EQ(currentAtFailure, before);
  // The test asks for no load here: the failure itself leads back to the menu.
  ASSERT_TRUE(ToMainMenu());
  EXPECT_EQ(Locations().CurrentLocation(), Catalogue().GetMainMenuLocation());
}

TEST_F(MainRoadTest, AnUnknownLocationIDChangesNothing) {
  ASSERT_TRUE(ToMainMenu());
  Locations().LoadSandboxLocationByID("not-a-location");
  EXPECT_FALSE(Locations().IsLoading());
  EXPECT_TRUE(_log.Contains("No location with ID \"not-a-location\""));
}

TEST_F(MainRoadTest, PropsSpawnedThroughTheLocationsFactoryAreAnnouncedAndGoWithTheScene) {
  ASSERT_TRUE(ToMainMenu());
  ASSERT_TRUE(ToPlayground());
  // Resolved from the scene's container once the Playground is up, because the factory belongs to
  // the location and not to the whole game.
  auto* factory = SceneContainer().Resolve<EntitiesFactory>();
  std::vector<std::string> announced;
  factory->EntityCreated.Subscribe([&](const std::string& id, InteractableObject*) { announced.push_back(id); });
  auto crate = factory->CreateProp(kCrateID, {0, 2, 4}, engine::Quaternion(1, 0, 0, 0), nullptr);
  auto unknown = factory->CreateProp("no-such-record", {0, 2, 4}, engine::Quaternion(1, 0, 0, 0), nullptr);
  // Both requests run over several frames. A faulted one counts as completed too, so the wait ends
  // for the unknown record as well.
  ASSERT_TRUE(StepUntil([&] { return crate.IsCompleted() && unknown.IsCompleted(); }));
  ASSERT_TRUE(crate.IsCompletedSuccessfully());
  EXPECT_TRUE(unknown.IsFaulted());
  // One entry for two requests: the failed one is not announced.
  EXPECT_EQ(announced, std::vector<std::string>{kCrateID});
  // A handle can still be asked about its object after the scene has gone, where a plain pointer
  // would dangle.
  engine::Handle<InteractableObject> spawned = crate.Result();
  Locations().LoadMainMenu();
  ASSERT_TRUE(ToMainMenu());
  EXPECT_FALSE(spawned.Get());
}

}  // namespace
}  // namespace bonebox
