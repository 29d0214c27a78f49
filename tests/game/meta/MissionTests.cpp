// Missions: the first condition decides and its ending opens the right windows (the reward only
// on a first completion), the reward is granted once, targets fall once and count once, and the
// player-dead condition fails once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/hits/HitSender.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/IPlayer.h"
#include "game/core/services/TimeService.h"
#include "game/entities/props/Targets.h"
#include "game/meta/missions/AllTargetsHittedCompleteCondition.h"
#include "game/meta/missions/MissionConditions.h"
#include "game/meta/missions/MissionController.h"
#include "game/meta/missions/PlayerDeadFailCondition.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/missions/UIMissionRewardWindow.h"
#include "tests/game/meta/MetaWindowsFixture.h"

namespace bonebox::metawindows {
namespace {

// Writes the mission events into one list, so a test can check their order and that no extra one
// was sent. It is handed to the controller directly, while the windows keep the stage's _analytics
// from the container. The number passed with an ending is not recorded.
class MissionAnalytics final : public DummyAnalyticsService {
 public:
  std::vector<std::string> events;
  void SendMissionStartEvent(const std::string& name) override { events.push_back("start " + name); }
  void SendMissionCompleteEvent(const std::string& name, int) override { events.push_back("complete " + name); }
  void SendMissionFailedEvent(const std::string& name, int) override { events.push_back("failed " + name); }
  void SendMissionLeaveEvent(const std::string& name, int) override { events.push_back("leave " + name); }
};

// Joins the condition interface to a component, with no logic of its own, so it can sit on a scene
// object and a test decides the mission by raising its event. LoseSwitch does the same for
// failure.
class WinSwitch : public engine::Component, public IMissionCompleteCondition {};
class LoseSwitch : public engine::Component, public IMissionFailCondition {};

// Runs a MissionController on the stage with the obstacle course as the current location. The
// reward window test uses the same setup without starting a controller.
class MissionTest : public MetaWindowsFixture {
 protected:
  MissionTest() { _container.Bind<LocationsService>().FromInstance(&_locations); }

  void SetUp() override {
    for (LocationEntity* location : _catalogue.GetAllLocationsDataByType(LocationType::Mission))
      if (location->SceneName == "Obstacle Course") _mission = dynamic_cast<MissionLocationEntity*>(location);
    // A missing location and one of another type both leave null here. A fatal failure in SetUp
    // keeps GoogleTest from running the test body, so the tests can use _mission unchecked.
    ASSERT_NE(_mission, nullptr);
    _locations.SetCurrentLocation(_mission);
  }

  // A mission scene's controller with one win and one lose switch.
  MissionController* StartMission() {
    engine::GameObject* scene = _engine.CreateGameObject("Mission");
    // The object stays inactive while its parts are added, so the controller does not start before
    // it has its services and conditions. Activating it below begins the mission.
    scene->SetActive(false);
    win = scene->AddComponent<WinSwitch>();
    lose = scene->AddComponent<LoseSwitch>();
    auto* controller = scene->AddComponent<MissionController>();
    controller->Construct(&_time, &_ui, &_persistance, &_locations, &_catalogue, &_missionAnalytics);
    controller->SetConditions(win, {lose});
    scene->SetActive(true);
    Step(3);
    return controller;
  }
  // Counts one step as 0.02 seconds and cuts off any fraction: 2.5 seconds become 125 steps, 1
  // second becomes 50.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / 0.02f)); }

  TimeService _time{nullptr};
  LocationsService _locations;
  MissionAnalytics _missionAnalytics;
  MissionLocationEntity* _mission = nullptr;
  // Both switches are null until StartMission has run and belong to the scene object, so a test
  // must start the mission before raising them.
  WinSwitch* win = nullptr;
  LoseSwitch* lose = nullptr;
};

TEST_F(MissionTest, TheFirstConditionDecidesAndAFirstWinOpensTheRewardOverTheEndedWindow) {
  MissionController* controller = StartMission();
  const std::vector<std::string> hud = OpenWindows();
  EXPECT_NE(std::find(hud.begin(), hud.end(), "UIMissionsMainWindow"), hud.end());
  win->MissionComplete.Raise();
  // Raised with no step in between, so only the controller's own handling of the win can stop the
  // loss from counting.
  lose->MissionFail.Raise();  // the same frame: reaches nothing
  EXPECT_TRUE(controller->MissionEnded());
  EXPECT_FALSE(win->enabled());
  EXPECT_FALSE(lose->enabled()) << "a decided mission's conditions are switched off";
  // The HUD closes at once, but the ending windows come only after the delay stepped through
  // below.
  EXPECT_TRUE(OpenWindows().empty());
  StepSeconds(2.5f);
  // The obstacle course is the last Locomotion mission: the all-done window, not the next one.
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIMissionRewardWindow", "UIMissionsEndedWindow"}));
  EXPECT_EQ(_mission->State(), LocationState::Completed);
  // One start and one completion, with no failure: the loss raised after the win left no trace in
  // the events either.
  EXPECT_EQ(_missionAnalytics.events,
            (std::vector<std::string>{"start Locomotion_Obstacle Course", "complete Locomotion_Obstacle Course"}));
  // Time has to be back at normal speed by the time the ending windows are up.
  EXPECT_FLOAT_EQ(_engine.time().timeScale, 1.0f);
}

TEST_F(MissionTest, WinningACompletedMissionAgainOffersNoReward) {
  // Completed before the mission starts, so this win is a repeat and only the ended window should
  // follow.
  _mission->SetState(LocationState::Completed);
  StartMission();
  win->MissionComplete.Raise();
  StepSeconds(2.5f);
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIMissionsEndedWindow"}));
}

TEST_F(MissionTest, ALossOpensTheFailedWindowAfterTheSlowMotionAndLeavingLaterSendsNoLeaveEvent) {
  MissionController* controller = StartMission();
  lose->MissionFail.Raise();
  // The reverse of the first test: here the loss comes first, so the win must be the one ignored.
  win->MissionComplete.Raise();
  StepSeconds(1.0f);
  // One second in, time is still slowed; the remaining 1.5 seconds bring the total to the same 125
  // steps as after a win.
  EXPECT_NEAR(_engine.time().timeScale, 0.44f, 1e-3f);
  StepSeconds(1.5f);
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIMissionFailedWindow"}));
  EXPECT_NE(_mission->State(), LocationState::Completed);
  // The mission is already decided, so losing focus must add nothing after the failure event.
  controller->OnApplicationFocus(false);
  EXPECT_EQ(_missionAnalytics.events.back(), "failed Locomotion_Obstacle Course");
}

TEST_F(MissionTest, LosingFocusWhilePlayingSendsALeaveEachTime) {
  MissionController* controller = StartMission();
  controller->OnApplicationFocus(false);
  // Called again without focus returning in between: leaving is reported per call and does not end
  // the mission.
  controller->OnApplicationFocus(false);
  EXPECT_EQ(std::count(_missionAnalytics.events.begin(), _missionAnalytics.events.end(), "leave Locomotion_Obstacle Course"), 2);
}

TEST_F(MissionTest, TheRewardIsGrantedOnceAndAFailedAdKeepsTheWindowOpen) {
  // The coins follow from the buttons: the plain take gives 200 and a watched ad gives three times
  // that, 600. A failed ad falls back to 200, and adWatched matters only when the triple button is
  // pressed first.
  struct Case {
    const char* name;
    bool pressTripleFirst, adWatched;
    int coins;
  } cases[] = {{"usual", false, false, 200}, {"ad failed, then usual", true, false, 200}, {"ad watched", true, true, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Balance and ad requests are cleared for each pass, so the sums and the count of one ad
    // request below belong to this case alone.
    _economy.balance = 0;
    _ads.rewarded.clear();
    UIMissionRewardWindow* window = Open<UIMissionRewardWindow>();
    ASSERT_NE(window, nullptr);
    if (c.pressTripleFirst) {
      Click(window, "TripleButton");
      ASSERT_EQ(_ads.rewarded.size(), 1u);
      if (c.adWatched) {
        // A watched ad grants the reward by itself, so the take button is not pressed on this
        // path.
        _ads.Watch();
      } else {
        _ads.Fail();
        Step(3);
        // The notice opens beside the reward window, which must survive the failure so that the
        // plain reward can still be taken.
        EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIFailedToLoadAdsWindow", "UIMissionRewardWindow"}));
        _ui.CloseWindow<UIFailedToLoadAdsWindow>();
        Click(window, "TakeButton");
      }
    } else {
      Click(window, "TakeButton");
    }
    Step(5);
    EXPECT_EQ(_economy.balance, c.coins);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UICoinsPurshasedWindow"}));
    _ui.CloseAllWindows();
    Step(2);
  }
  // _analytics is not cleared between cases, so this covers the three together: the tripled 600 is
  // reported once and the two plain rewards of 200 are not in the list.
  EXPECT_EQ(_analytics.coins, (std::vector<std::pair<int, CoinsReceivedType>>{{600, CoinsReceivedType::Task}}));
}

// Needs no windows, so it runs on a bare engine: two targets with a hit sender each, and one
// condition watching both.
TEST(MissionConditionTest, EachTargetFallsOnceAndTheConditionCompletesWhenAllHaveFallen) {
  engine::Engine engine;
  std::vector<StaticTarget*> targets;
  std::vector<hits::HitSender*> senders;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* object = engine.CreateGameObject("Target");
    // Inactive until SetParts has supplied the body, sender and board, so the target does not wake
    // without them.
    object->SetActive(false);
    auto* body = object->AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by forces, so what turns the board is the target's own fall
    // and not the physics of the hit.
    body->SetIsKinematic(true);
    senders.push_back(object->AddComponent<hits::HitSender>());
    auto* target = object->AddComponent<StaticTarget>();
    engine::GameObject* board = engine.CreateGameObject("Board", &object->transform());
    target->SetParts(body, {senders.back()}, &board->transform(), &board->transform());
    object->SetActive(true);
    targets.push_back(target);
  }
  engine::GameObject* conditionObject = engine.CreateGameObject("Targets");
  // The condition likewise gets its targets before it wakes.
  conditionObject->SetActive(false);
  auto* condition = conditionObject->AddComponent<AllTargetsHittedCompleteCondition>();
  condition->SetTargets({targets[0], targets[1]});
  conditionObject->SetActive(true);
  int completions = 0, falls = 0;
  condition->MissionComplete.Subscribe([&] { ++completions; });
  targets[0]->TargetHit.Subscribe([&](TargetTrap*) { ++falls; });

  senders[0]->Hit(hits::HitData(hits::HitForce::Weak, engine::Vector3(0), engine::Vector3(0, 0, 1)));
  // The second hit finds the target already down: it raises no further fall, and one of the two
  // targets is still left.
  senders[0]->Hit(hits::HitData(hits::HitForce::Weak, engine::Vector3(0), engine::Vector3(0, 0, 1)));
  EXPECT_EQ(falls, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(condition->TargetsLeft(), 1u);
  senders[1]->Hit(hits::HitData(hits::HitForce::Weak, engine::Vector3(0), engine::Vector3(0, 0, 1)));
  EXPECT_EQ(completions, 1);
  // 30 steps of 0.02 give 0.6 seconds for the fall to play out before the board's pose is read.
  for (int i = 0; i < 30; ++i) engine.Step(0.02f);
  // The board is the target's first child. Its up direction has y = 1 when upright and 0 after a
  // quarter turn; the tolerance of 0.05 allows about 3 degrees.
  const engine::Vector3 up = targets[0]->transform().children().front()->rotation() * engine::Vector3(0, 1, 0);
  EXPECT_NEAR(up.y, 0, 0.05f);  // lying on its back
}

// Supplies the player's events without a body or anything to control; the death event, inherited
// from IPlayer, is what the test below raises.
class StandInPlayer final : public IPlayer {
 public:
  engine::Transform* Root() override { return nullptr; }
  IInteractable* BindedInteractable() const override { return nullptr; }
  void BindInteractable(IInteractable*) override {}
};

TEST(MissionConditionTest, ThePlayersDeathFailsTheMissionOnce) {
  engine::Engine engine;
  StandInPlayer player;
  engine::GameObject* object = engine.CreateGameObject("Player Dead");
  // Inactive until Construct has handed over the player, so the condition has its player when it
  // wakes.
  object->SetActive(false);
  auto* condition = object->AddComponent<PlayerDeadFailCondition>();
  condition->Construct(&player);
  object->SetActive(true);
  // Capturing starts before the death is raised, so the message logged by the failure is caught.
  engine::log::LogCapture log;
  int fails = 0;
  condition->MissionFail.Subscribe([&] { ++fails; });
  player.ControlledInteractableDead.Raise();
  // A second death after the first must not raise the failure again.
  player.ControlledInteractableDead.Raise();
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(log.Contains("MISSION FAILED BY PLAYER DEAD"));
}

}  // namespace
}  // namespace bonebox::metawindows
