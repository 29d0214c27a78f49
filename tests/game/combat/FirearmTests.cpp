// The firearm's cast and the shot reactors against nothing, static targets and crates.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/damage/DamageApplyer.h"
#include "game/combat/damage/DamageParameters.h"
#include "game/combat/damage/DamageSender.h"
#include "game/combat/shotreactors/ShotReactors.h"
#include "game/core/util/ForceParameters.h"
#include "tests/game/combat/ShotFixture.h"
#include "tests/game/entities/EntityTestSupport.h"

namespace bonebox::test {
namespace {

// Fires a gun built by the shared fixture along +Z and checks what it reports and what its
// reactors do to the target. Each firing test steps the engine after placing its objects and
// before Shot(). The shot is handled inside that call, so its data, the damage and the sound count
// are read straight after it, while a push shows up only after a further step. Tests of the cast
// read the recorded shots; tests of the reactors read the target instead.
class FirearmTest : public ShotFixture {
 protected:
  // The handler appends to the member shots while Shot() runs, so call this once, before firing. A
  // second call would add another handler and enter each shot twice.
  std::vector<ShotData> Record(Firearm* firearm) {
    firearm->Shoted.Subscribe([this](ShotData d) { shots.push_back(d); });
    return {};
  }
  // Nothing clears this during a test, so its size counts all the shots since Record().
  std::vector<ShotData> shots;
};

// Listeners hear of a miss too. Direction and shooter are still filled in, but point and normal
// are zero, so a listener has to look at the collider before it uses them: zero could also be a
// real position.
TEST_F(FirearmTest, AMissStillRaisesOnceWithAnEmptyHit) {
  Firearm* gun = Gun("[]");
  Record(gun);
  Step();
  gun->Shot();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].ShotCollider, nullptr);
  EXPECT_EQ(shots[0].ShotPoint, engine::Vector3(0));
  EXPECT_EQ(shots[0].ShotNormal, engine::Vector3(0));
  EXPECT_EQ(shots[0].Direction, engine::Vector3(0, 0, 1));
  EXPECT_EQ(shots[0].Shootable, gun);
}

// The distance is that of the wall's near face, not its centre, and hit is the expected outcome.
struct ReachCase {
  const char* name;
  float distance;
  bool trigger;
  bool hit;
};
class FirearmReach : public FirearmTest, public ::testing::WithParamInterface<ReachCase> {};

// The reach is pinned from both sides: a face at 99 is met and one at 101 is not. Both calls in
// the same frame must report, which also rules out a limit on the rate of fire inside Shot()
// itself.
TEST_P(FirearmReach, ReachesAHundredUnitsTriggersIncluded) {
  const ReachCase& c = GetParam();
  Firearm* gun = Gun("[]");
  Record(gun);
  // The wall's near face stands at the given distance.
  engine::GameObject* wall = Wall("Target", c.distance + 0.25f);
  wall->GetComponent<engine::BoxCollider>()->SetIsTrigger(c.trigger);
  Step();
  gun->Shot();
  gun->Shot();  // two in one frame: two shots
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].ShotCollider != nullptr, c.hit);
  // A miss carries a zero point, so the distance is compared only where a hit is expected.
  if (c.hit) {
    EXPECT_NEAR(shots[0].ShotPoint.z, c.distance, 0.06f);
  }
}

// The trigger stands at 5, well within reach, so that case depends on the collider's kind alone.
// The names become part of the test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, FirearmReach,
                         ::testing::Values(ReachCase{"NinetyNine", 99, false, true}, ReachCase{"HundredAndOne", 101, false, false},
                                           ReachCase{"Trigger", 5, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both parent and local position are changed, because the remembered position only means the same
// place under the original parent.
TEST_F(FirearmTest, RestorePutsAMovedMuzzleBackAtItsInitialLocalPose) {
  Firearm* gun = Gun("[]");
  engine::Transform* muzzle = gun->ShotPosition();
  muzzle->SetLocalPosition(engine::Vector3(0, 0.1f, 0.5f));
  // The pose is remembered on initialisation. Without this off and on, Restore() would go back to
  // the pose the muzzle had when the gun was built.
  entity->gameObject().SetActive(false);
  entity->gameObject().SetActive(true);  // initialised again: remembers the pose now
  engine::GameObject* hand = engine.CreateGameObject("Hand");
  muzzle->SetParent(&hand->transform(), false);
  muzzle->SetLocalPosition(engine::Vector3(3, 3, 3));
  gun->Restore();
  EXPECT_EQ(muzzle->parent(), &gunObject->transform());
  EXPECT_EQ(muzzle->localPosition(), engine::Vector3(0, 0.1f, 0.5f));
}

// The damage, force and detach reactors against what each target offers.
class ReactorTest : public FirearmTest {
 protected:
  // The presets come before the gun because its reactors refer to them by name. The damage of 12.5
  // has a fraction on purpose: a health of 100 has to drop to 88.
  void SetUp() override {
    auto* damage = Preset<DamageParameters>("Damage");
    ReadAssetFields(*damage, R"({"_damageCount": 12.5, "_damageType": 6})");
    auto* force = Preset<ForceParameters>("Force");
    ReadAssetFields(*force, R"({"_force": 10, "_forceMode": 1})");
    gun = Gun(R"([{"$type": "bonebox.ApplyForceAfterShot", "_hitForce": "Force", "_applyForceMask": 1},
                  {"$type": "bonebox.DealDamageAfterShot", "_damageParameters": "Damage"},
                  {"$type": "bonebox.DetachAfterShot", "_detachType": 1}])");
  }
  // A target whose damage goes to a health of 100.
  HealthContainer* Damageable(engine::GameObject* target) {
    // The object is off while its parts are added, so the applyer already has its sender when
    // activation makes it start listening.
    target->SetActive(false);
    auto* health = target->AddComponent<HealthContainer>();
    health->SetMaxHealth(100);
    auto* sender = target->AddComponent<DamageSender>();
    target->AddComponent<DamageApplyer>()->SetDamageSenders({sender});
    target->SetActive(true);
    return health;
  }
  Firearm* gun = nullptr;
};

// The force reactor comes first in the gun's list and finds no body to push here; the damage
// reactor after it must still do its work.
TEST_F(ReactorTest, AStaticTargetTakesDamageFromTheGunsEntityButIsNotPushed) {
  engine::GameObject* wall = Wall("Wall", 5);
  HealthContainer* health = Damageable(wall);
  Damage seen;
  wall->GetComponent<DamageSender>()->OnDamageTaked.Subscribe([&](Damage d, DamageSender*) { seen = d; });
  Step();
  gun->Shot();
  EXPECT_EQ(health->CurentHealth(), 88);  // 12.5 truncated
  EXPECT_EQ(seen.DamageType, DamageType::Shot);
  // The sender is the gun object's transform, not that of the muzzle, which is a child of it.
  EXPECT_EQ(seen.DamageSender.Get(), &gunObject->transform());
  EXPECT_EQ(seen.Collider.Get(), wall->GetComponent<engine::BoxCollider>());
  // The wall's centre is at 5 and its near face 0.25 closer, at 4.75. The normal points back at
  // the gun.
  EXPECT_NEAR(seen.Position.z, 4.75f, 0.06f);
  EXPECT_EQ(seen.Normal, engine::Vector3(0, 0, -1));
}

TEST_F(ReactorTest, ACrateIsPushedAwayOnlyOnALayerOfTheMask) {
  engine::GameObject* crate = Wall("Crate", 5, true);
  HealthContainer* health = Damageable(crate);
  Step();
  gun->Shot();
  Step();
  auto* body = crate->GetComponent<engine::Rigidbody>();
  EXPECT_GT(body->velocity().z, 0.1f);
  EXPECT_EQ(health->CurentHealth(), 88);
  // Clears the first push, so that any speed read below could only come from the second shot.
  body->SetVelocity(engine::Vector3(0));
  crate->SetLayer(3);  // outside the mask: damaged, not pushed
  Step();
  gun->Shot();
  Step();
  EXPECT_NEAR(body->velocity().z, 0, 1e-4f);
  // The fraction is dropped per shot: 100 - 12 - 12 = 76, where a summed 25 would leave 75.
  EXPECT_EQ(health->CurentHealth(), 76);
}

TEST_F(ReactorTest, DetachTakesOffAnArmWithItsTypeButNeverThePelvis) {
  engine::GameObject* arm = Wall("Arm", 5, true);
  auto* part = arm->AddComponent<HumanBodyPart>();
  part->SetBodyPartType(BodyPart::RightForearm);
  std::vector<DetachType> heard;
  part->DetachSignal.Subscribe([&](IDetachable*, DetachType t) { heard.push_back(t); });
  Step();
  gun->Shot();
  EXPECT_EQ(heard, std::vector<DetachType>{DetachType::Cut});
  part->SetBodyPartType(BodyPart::Pelvis);
  // Stands at 3, in front of the arm at 5 on the same line of fire, so the second shot meets this
  // part.
  engine::GameObject* pelvis = Wall("Pelvis", 3, true);
  auto* root = pelvis->AddComponent<HumanBodyPart>();
  root->SetBodyPartType(BodyPart::Pelvis);
  Step();
  gun->Shot();
  EXPECT_FALSE(root->Detached());
}

// Random sounds with an empty list fall back to the single clip instead of drawing from nothing;
// with clips, one of them plays per shot.
TEST_F(FirearmTest, PlaySoundPlaysOneClipPerShotAndFallsBackToTheSingleClip) {
  Firearm* firearm = Gun("[]", R"({"$type": "engine.AudioSource", "playOnAwake": false})");
  auto* source = gunObject->GetComponent<engine::AudioSource>();
  engine::AudioClip single("Single", std::vector<int16_t>(44100, 1000), 1, 44100);
  engine::AudioClip other("Other", std::vector<int16_t>(44100, 1000), 1, 44100);
  // Built by hand and attached with Init() instead of being read with the gun. It works with
  // pointers to the local clips, which are declared earlier and so outlive it.
  PlaySoundAfterShot sound;
  sound.SetAudioSource(source);
  sound.SetClips(&single, {}, true);
  sound.Init(firearm);
  Step();
  firearm->Shot();  // a miss: the sound still plays
  EXPECT_EQ(source->oneShotCount(), 1);
  // The single clip is now null, so the count can rise only through the list, and by one although
  // the list has three entries. It also shows that clips may be changed after Init().
  sound.SetClips(nullptr, {&single, &other, &single}, true);
  firearm->Shot();
  EXPECT_EQ(source->oneShotCount(), 2);
  sound.SetClips(nullptr, {}, true);
  firearm->Shot();  // nothing to play
  EXPECT_EQ(source->oneShotCount(), 2);
  sound.Dispose();
  firearm->Shot();
  EXPECT_EQ(source->oneShotCount(), 2);
}

}  // namespace
}  // namespace bonebox::test
