// The older rig's two controllers: the paced firing, the first-person throw, the third-person
// aim toggle and what disposing leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/player/legacy/LegacyRigFixture.h"

namespace bonebox::testing {
namespace {

// The shared firing pacing, counted: every other operation does nothing.
class CountingController final : public legacy::PlayerController {
 public:
  void Init(IInteractable*) override {}
  void Dispose() override {}
  void Grab() override {}
  void Hit() override {}
  void Shot(bool) override {}
  void Aim(bool) override {}
  void Throw() override {}
  // Counts calls of FiringShot, the hook that the pacing drives; the empty Shot(bool) above never
  // adds to it.
  int shots = 0;

 protected:
  void FiringShot() override { ++shots; }
  // There is no shooter to ask for a rate here, so the test passes the rate straight to
  // StartShooting.
  IShooter* BindedShooter() const override { return nullptr; }
};

using OlderControllersTest = LegacyRigFixture;

TEST_F(OlderControllersTest, SixHundredShotsAMinuteFireEveryTenthOfASecondFromTheFirstAtOnce) {
  auto* controller = _engine.CreateGameObject("Counting")->AddComponent<CountingController>();
  controller->StartShooting(600);
  EXPECT_EQ(controller->shots, 1);
  // A second start while firing changes nothing.
  controller->StartShooting(600);
  EXPECT_EQ(controller->shots, 1);
  // Each later shot comes a tenth of a second after the one before, to within the frame it lands in.
  std::vector<float> times{0};
  float now = 0;
  // Three more shots need about 0.3 s. The one-second limit makes a stalled cadence fail at the
  // assertion below instead of looping forever.
  while (times.size() < 4 && now < 1) {
    const int before = controller->shots;
    _engine.Step(0.02f);
    now += 0.02f;
    // Notes one time per frame however many shots that frame fired, so the total of 4 checked at
    // the end is what rules out two shots landing in one frame.
    if (controller->shots > before) times.push_back(now);
  }
  ASSERT_EQ(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i) {
    // A shot may not come early, and may come at most one 0.02 s frame late, hence 0.1 to 0.12.
    // The 1e-4 takes up the rounding from adding 0.02 repeatedly.
    EXPECT_GE(times[i] - times[i - 1], 0.1f - 1e-4f) << i;
    EXPECT_LE(times[i] - times[i - 1], 0.12f + 1e-4f) << i;
  }
  EXPECT_EQ(controller->shots, 4);
  controller->StopShooting();
  EXPECT_FALSE(controller->IsShootingSequenceRunning());
  // Ten frames are 0.2 s, long enough for two more shots if the sequence were still running.
  for (int i = 0; i < 10; ++i) _engine.Step(0.02f);
  EXPECT_EQ(controller->shots, 4);
}

TEST_F(OlderControllersTest, ThirdPersonShotWhileNotAimingOnlyRaisesTheAim) {
  InteractableObject* walker = Walker();
  legacy_test::TestGun gun;
  // The gun has to be in place before Init, because the one restore counted below happens during
  // Init.
  RolesOf(walker)->gun = &gun;
  std::vector<bool> aimed;
  _tpp->Aimed.Subscribe([&](IAimable*, bool state) { aimed.push_back(state); });
  _tpp->Init(walker);
  EXPECT_EQ(gun.restores, 1);
  // With the aim down, the trigger is spent on raising it: the aim event fires once with true,
  // while neither the walker nor the gun records a shot.
  _tpp->Shot(true);
  EXPECT_TRUE(RolesOf(walker)->aiming);
  EXPECT_EQ(aimed, std::vector<bool>{true});
  EXPECT_EQ(std::count(RolesOf(walker)->calls.begin(), RolesOf(walker)->calls.end(), "shot"), 0);
  EXPECT_EQ(gun.shots, 0);
  // Aiming, letting go of the trigger stops the shooting; pressing again fires nothing by itself.
  _tpp->Shot(false);
  EXPECT_EQ(RolesOf(walker)->calls.back(), "stop shooting");
  _tpp->Aim(false);
  EXPECT_FALSE(RolesOf(walker)->aiming);
  // Comparing the whole list also shows that letting go of the trigger raised no aim event of its
  // own between these two.
  EXPECT_EQ(aimed, (std::vector<bool>{true, false}));
}

// Init runs twice on purpose. If the second call added a subscription without dropping the first,
// a single AimBreaked would be passed on twice and the count would be 2.
TEST_F(OlderControllersTest, DisposingTheThirdPersonControllerLeavesNoAimBreakedSubscription) {
  InteractableObject* walker = Walker();
  int aimedFalse = 0;
  // Only a lowered aim is counted; events that raise it add nothing.
  _tpp->Aimed.Subscribe([&](IAimable*, bool state) { aimedFalse += state ? 0 : 1; });
  _tpp->Init(walker);
  _tpp->Init(walker);
  RolesOf(walker)->AimBreaked.Raise();
  EXPECT_EQ(aimedFalse, 1);
  _tpp->Dispose();
  // The walker outlives the binding and can still raise its event, so a handler left behind would
  // show up here as a second count.
  RolesOf(walker)->AimBreaked.Raise();
  EXPECT_EQ(aimedFalse, 1);
  EXPECT_FALSE(_tppCamera->enabled());
}

TEST_F(OlderControllersTest, ThirdPersonThrowEndsTheAim) {
  InteractableObject* walker = Walker();
  _tpp->Init(walker);
  // Set directly on the walker, so the throw has to end an aim that was not raised through the
  // controller.
  RolesOf(walker)->aiming = true;
  _tpp->Throw();
  EXPECT_FALSE(RolesOf(walker)->aiming);
  EXPECT_NE(std::find(RolesOf(walker)->calls.begin(), RolesOf(walker)->calls.end(), "throw"), RolesOf(walker)->calls.end());
}

TEST_F(OlderControllersTest, ForwardingsTurnTowardsTenMetresAlongTheGivenDirection) {
  InteractableObject* walker = Walker();
  // A position Init must replace. If the camera stayed here, turning along +z would aim at (1, 2,
  // 13) and not at the (0, 0, 10) expected below.
  _fppCamera->transform().SetPosition(engine::Vector3(1, 2, 3));
  _fpp->Init(walker);
  _fpp->Rotate(engine::Vector3(0, 0, 1));
  // Init puts the first-person camera at the follow camera's centre.
  EXPECT_NEAR(glm::length(RolesOf(walker)->turnedTo - engine::Vector3(0, 0, 10)), 0, 1e-4f);
  // The second argument asks for local space, and the walker has to receive it unchanged.
  _fpp->Move(engine::Vector3(0, 0, 1), true);
  EXPECT_TRUE(RolesOf(walker)->movedLocal);
  _fpp->Jump();
  EXPECT_EQ(RolesOf(walker)->calls.back(), "jump");
}

// The crate leaves the view's throw point towards the point 15 m ahead of the camera when the
// camera's ray finds nothing.
TEST_F(OlderControllersTest, FirstPersonThrowWithNothingAheadGoesTowardsFifteenMetresAhead) {
  InteractableObject* walker = Walker();
  // Out of the way of the crate's flight.
  walker->Root()->SetPosition(engine::Vector3(10, 0, -10));
  engine::GameObject* throwPoint = _engine.CreateGameObject("ThrowPoint", &_fppCamera->transform());
  // The throw point is off the camera's axis, so the direction is not simply the camera's forward.
  // In camera space it runs from (0.3, -0.4, 0.5) to (0, 0, 15), which is (-0.3, 0.4, 14.5) before
  // normalising.
  throwPoint->transform().SetLocalPosition(engine::Vector3(0.3f, -0.4f, 0.5f));
  legacy::FPPView view;
  view.ThrowPosition = &throwPoint->transform();
  _fpp->ControllerViews().push_back(view);
  engine::AssetStore store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  std::string error;
  auto* force = store.Load<ForceParameters>("Physics/Forces/OldRigThrow", &error);
  ASSERT_NE(force, nullptr) << error;
  _fpp->SetParts(_fppCamera, nullptr, force, engine::Physics::kDefaultRaycastLayers);

  engine::GameObject* crateObject = _engine.CreateGameObject("Crate");
  crateObject->transform().SetPosition(engine::Vector3(5, 0, 5));
  crateObject->AddComponent<engine::BoxCollider>();
  legacy_test::TestCrate crate;
  crate.body = crateObject->AddComponent<engine::Rigidbody>();
  // Without gravity the velocity after the step comes from the throw alone, and its direction can
  // be compared directly.
  crate.body->SetUseGravity(false);

  _fpp->Init(walker);
  RolesOf(walker)->Grab(&crate);
  // Throw needs a current view as well as a held object; with no view it leaves the crate in the
  // hands, as FirstPersonThrowNeedsAView shows.
  _fpp->ApplyViewByGrabbedObject(&crate, true);
  ASSERT_NE(_fpp->CurentView(), nullptr);
  _fpp->Throw();
  EXPECT_EQ(RolesOf(walker)->held, nullptr);
  EXPECT_EQ(_fpp->CurentView(), nullptr);
  // The push shows in the body's velocity only once physics has stepped.
  Step();
  const engine::Vector3 from = throwPoint->transform().position();
  const engine::Vector3 aim = _fppCamera->transform().position() + _fppCamera->transform().forward() * 15.0f;
  const engine::Vector3 expected = glm::normalize(aim - from);
  const engine::Vector3 velocity = crate.body->velocity();
  // Guards the normalise below: a crate that never moved would give a zero vector, which has no
  // direction.
  ASSERT_GT(glm::length(velocity), 0.1f);
  EXPECT_NEAR(glm::dot(glm::normalize(velocity), expected), 1, 1e-3f);
}

// Nothing chose a view after the grab, so Throw must do nothing at all: the crate stays held and
// is not dropped.
TEST_F(OlderControllersTest, FirstPersonThrowNeedsAView) {
  InteractableObject* walker = Walker();
  legacy_test::TestCrate crate;
  _fpp->Init(walker);
  RolesOf(walker)->Grab(&crate);
  _fpp->Throw();
  EXPECT_EQ(RolesOf(walker)->held, &crate);
}

TEST_F(OlderControllersTest, FirstPersonDisposeStopsAndHidesTheArms) {
  InteractableObject* walker = Walker();
  _fpp->Init(walker);
  EXPECT_TRUE(_fpp->gameObject().activeSelf());
  _fpp->Dispose();
  EXPECT_FALSE(_fpp->gameObject().activeSelf());
  EXPECT_FALSE(_fppCamera->enabled());
  EXPECT_NE(std::find(RolesOf(walker)->calls.begin(), RolesOf(walker)->calls.end(), "stop moving"), RolesOf(walker)->calls.end());
  // Forgotten: no more forwarding.
  _fpp->Jump();
  // Counts over the whole call list, because Dispose itself has already added calls such as "stop
  // moving".
  EXPECT_EQ(std::count(RolesOf(walker)->calls.begin(), RolesOf(walker)->calls.end(), "jump"), 0);
}

}  // namespace
}  // namespace bonebox::testing
