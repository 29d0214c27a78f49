// The shipped weapons in the shipped humanoid's hand: grabbing one fills the hand's firing or
// melee role; an automatic gun fires at its cadence from the first shot until stopped, and stops
// by itself when the hand lets go of it or it is destroyed; a single-shot gun fires once per
// request; shots of the player's character follow the main camera's view; a swing opens a hit
// window in which the blade hits once.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterCombat.h"
#include "game/characters/CharacterHandling.h"
#include "game/characters/CharacterInventory.h"
#include "game/combat/firearms/Firearm.h"
#include "game/combat/melee/MeleeWeapon.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox::test {
namespace {

using engine::Vector3;

constexpr const char* kRifleRecord = "bf77800763e080741d9a8051f2b17ae2";   // automatic, 600 rounds a minute
constexpr const char* kPistolRecord = "e5bc370924697b8e40a8b1ef55257057";  // single shots
constexpr const char* kBatRecord = "ecb744599dfceafddbc16a376d3a11fd";

// Puts a weapon into a spawned humanoid's hand and drives it through the character or its combat
// component. Game time moves only in RunFor(), so what is checked right after a request, with no
// RunFor() between, happened within that request.
class HeldWeaponTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  void SetUp() override {
    character = Spawn(testing::kDummyRecord);
    ASSERT_NE(character, nullptr);
    combat = character->gameObject().GetComponent<CharacterCombat>();
    handling = character->gameObject().GetComponent<CharacterHandling>();
    ASSERT_TRUE(combat && handling);
    // Counts what the character's combat component reports, not the gun's own event, so the count
    // goes on across a change of weapon.
    _shoted = combat->Shoted.Subscribe([this](IShooter*, IShootable*) { ++shots; });
    RunFor(0.5f);
  }
  // Runs even when an assertion stopped SetUp() early, in which case combat may still be null. The
  // handler points at this fixture and so must be removed before the fixture goes.
  void TearDown() override {
    if (combat) combat->Shoted.Unsubscribe(_shoted);
  }
  // Waits for the prop to be created, then grabs it. Null means it could not be created, so
  // callers assert on the result. There is no need to empty the hand first: grabbing a second
  // weapon lets go of the first.
  InteractableObject* Hold(const char* record) {
    InteractableObject* weapon = Await(_factory.CreateProp(record, Vector3(0.5f, 1, 0.5f), engine::Quaternion(1, 0, 0, 0), nullptr));
    if (!weapon) return nullptr;
    handling->Grab(weapon->GetInteractive<IGrabbable>());
    return weapon;
  }

  RagdollCharacterController* character = nullptr;
  CharacterCombat* combat = nullptr;
  CharacterHandling* handling = nullptr;
  // Not reset within a test; tests that need a fresh start take a copy and compare against it.
  int shots = 0;
  engine::SubscriptionToken _shoted{};
};

TEST_F(HeldWeaponTest, AGunFillsTheFiringRoleAndABatTheMeleeRole) {
  InteractableObject* rifle = Hold(kRifleRecord);
  ASSERT_NE(rifle, nullptr);
  EXPECT_EQ(combat->CurentShootable(), rifle->GetInteractive<Firearm>());
  EXPECT_EQ(combat->CurentHittable(), nullptr);
  EXPECT_NE(combat->CurentAimable(), nullptr);
  InteractableObject* bat = Hold(kBatRecord);
  ASSERT_NE(bat, nullptr);
  EXPECT_EQ(combat->CurentShootable(), nullptr) << "the rifle was let go for the bat";
  EXPECT_EQ(combat->CurentHittable(), bat->GetInteractive<MeleeWeapon>());
}

// The first shot does not wait for an interval, and a repeated request neither adds a shot nor
// starts a second stream of fire.
TEST_F(HeldWeaponTest, AutomaticFireLeavesAtOnceThenEveryTenthOfASecondUntilStopped) {
  ASSERT_NE(Hold(kRifleRecord), nullptr);
  character->Shot();
  EXPECT_EQ(shots, 1) << "the first shot leaves at once";
  EXPECT_TRUE(combat->Firing());
  character->Shot();
  EXPECT_EQ(shots, 1) << "a second request while firing does nothing";
  RunFor(1.0f);
  // One shot at the start and one each 0.1 s gives 1 + 10 = 11. The margin of one allows for a
  // shot that falls on the last frame.
  EXPECT_NEAR(shots, 11, 1) << "600 rounds a minute for a second";
  character->StopShooting();
  EXPECT_FALSE(combat->Firing());
  // At this cadence, the half second that follows would hold about five more shots if firing went
  // on.
  const int stopped = shots;
  RunFor(0.5f);
  EXPECT_EQ(shots, stopped);
}

// The action is a plain function pointer, so the lambdas given for it cannot capture anything.
// They get both the hand and the gun and use the one they need.
struct LosingTheGun {
  const char* name;
  void (*lose)(CharacterHandling&, InteractableObject&);
};

class LoseTheGun : public HeldWeaponTest, public ::testing::WithParamInterface<LosingTheGun> {};

TEST_P(LoseTheGun, AutomaticFireEndsWithIt) {
  InteractableObject* rifle = Hold(kRifleRecord);
  ASSERT_NE(rifle, nullptr);
  character->Shot();
  RunFor(0.25f);
  // Shots are due at 0, 0.1 and 0.2 s. At least two prove that the gun is repeating before it is
  // taken away.
  ASSERT_GE(shots, 2);
  // In the destroyed case the rifle pointer may no longer be valid after this, so nothing below
  // uses it.
  GetParam().lose(*handling, *rifle);
  RunFor(0.1f);
  // Counted a tenth of a second after the loss, so a shot in the very frame of the loss is
  // tolerated but none later.
  const int after = shots;
  RunFor(0.5f);
  EXPECT_EQ(shots, after) << "no shot from a gun no longer in hand";
  EXPECT_FALSE(combat->Firing());
  EXPECT_EQ(combat->CurentShootable(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    HeldWeapon, LoseTheGun,
    ::testing::Values(LosingTheGun{"LetGo", [](CharacterHandling& hand, InteractableObject&) { hand.Ungrab(); }},
                      LosingTheGun{"Destroyed",
                                   [](CharacterHandling&, InteractableObject& gun) { gun.Destroy(); }}),
    [](const ::testing::TestParamInfo<LosingTheGun>& info) { return std::string(info.param.name); });

TEST_F(HeldWeaponTest, ASingleShotGunFiresOncePerRequest) {
  ASSERT_NE(Hold(kPistolRecord), nullptr);
  character->Shot();
  EXPECT_FALSE(combat->Firing());
  // Long enough for an automatic gun to add about five shots; the final count of two shows that
  // none came between the requests.
  RunFor(0.5f);
  character->Shot();
  EXPECT_EQ(shots, 2);
}

struct ViewCase {
  const char* name;
  bool targetUnderView;
};

class PlayerShots : public HeldWeaponTest, public ::testing::WithParamInterface<ViewCase> {};

// The shot starts at the muzzle but is aimed by the camera. With a wall in view it heads for the
// point the view meets; with nothing there it runs parallel to the view.
TEST_P(PlayerShots, FollowTheMainCameraPastTheCharactersOwnBody) {
  InteractableObject* rifle = Hold(kPistolRecord);
  ASSERT_NE(rifle, nullptr);
  Firearm* gun = rifle->GetInteractive<Firearm>();
  // A third-person view from behind the character's head, looking ahead and a little to the right.
  engine::GameObject* view = _engine.CreateGameObject("View");
  view->SetTag("MainCamera");
  view->AddComponent<engine::Camera>();
  // The eye is 1.7 up and 2.5 behind the character, so the body stands close to the line of sight
  // and must not be taken for the target.
  const Vector3 eye = character->gameObject().transform().position() + Vector3(0, 1.7f, -2.5f);
  const Vector3 target = eye + Vector3(1.5f, -0.5f, 8);
  view->transform().SetPosition(eye);
  view->transform().LookAt(target);
  if (GetParam().targetUnderView) {
    engine::GameObject* wall = _engine.CreateGameObject("Wall");
    wall->transform().SetPosition(target);
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 2, 0.2f));
  }
  RunFor(0.1f);
  // Starts at zero, so if no shot is reported the dot product is 0 and the check fails.
  Vector3 direction(0);
  auto token = gun->Shoted.Subscribe([&](ShotData shot) { direction = shot.Direction; });
  character->SetShotFromPlayer(true);
  character->Shot();
  gun->Shoted.Unsubscribe(token);
  // The wall is 0.2 thick and centred on the target, so its near face is 0.1 closer in z. That is
  // near the point met, not exactly it, because the view comes in at a slant.
  const Vector3 expected = GetParam().targetUnderView
                               ? glm::normalize(target - Vector3(0, 0, 0.1f) - gun->ShotPosition()->position())
                               : view->transform().forward();
  // A dot product of 0.999 allows about 2.6 degrees between the two directions.
  EXPECT_GT(glm::dot(direction, expected), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(HeldWeapon, PlayerShots,
                         ::testing::Values(ViewCase{"TowardWhatTheViewMeets", true}, ViewCase{"AlongTheViewOnAMiss", false}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// Two events are told apart: the combat component reports the swing as soon as it is requested,
// and the blade reports the contact, which needs time to run.
TEST_F(HeldWeaponTest, ASwingHitsOnceInItsWindowAndAGunInHandSwingsNothing) {
  InteractableObject* bat = Hold(kBatRecord);
  ASSERT_NE(bat, nullptr);
  MeleeWeapon* blade = bat->GetInteractive<MeleeWeapon>();
  int hits = 0, swings = 0;
  auto hitToken = blade->Hitted.Subscribe([&](HitData) { ++hits; });
  auto swingToken = combat->Hitted.Subscribe([&](IHitter*, IHittable*) { ++swings; });
  // A box around the bat where the hand holds it.
  engine::GameObject* box = _engine.CreateGameObject("Box");
  box->transform().SetPosition(blade->Rigidbody()->transform().position());
  box->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f));
  // A kinematic body stays in place, so neither gravity nor the blade moves the box out of reach.
  box->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  character->Hit();
  EXPECT_EQ(swings, 1);
  EXPECT_TRUE(combat->HitWindowOpen());
  RunFor(0.3f);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(combat->HitWindowOpen()) << "the first contact ends the window";
  RunFor(0.5f);
  EXPECT_EQ(hits, 1);
  // The handlers refer to local counters, and the next grab lets go of the bat, so both are
  // removed first.
  blade->Hitted.Unsubscribe(hitToken);
  combat->Hitted.Unsubscribe(swingToken);

  ASSERT_NE(Hold(kPistolRecord), nullptr);
  combat->Hit();
  EXPECT_FALSE(combat->HitWindowOpen());
}

}  // namespace
}  // namespace bonebox::test
