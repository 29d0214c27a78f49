// Contacts that hurt (and the ones that do not), the small collision reactions, the older
// counter-based limbs with the arms that grab them, and joints that go with their bodies.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/gore/CollisionDamage.h"
#include "game/combat/gore/CollisionReactions.h"
#include "game/combat/gore/HoldingDismemberedLimb.h"
#include "game/combat/gore/OldLimb.h"

namespace bonebox::test {
namespace {

// Supplies weightless boxes and hand-made contacts. Most tests feed such a contact straight to a
// handler or signal, which gives them an exact impulse; the thrown character and the joints run
// through the real physics.
class CollisionGoreTest : public ::testing::Test {
 protected:
  engine::GameObject* Body(const std::string& name, const engine::Vector3& at = engine::Vector3(0)) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.2f));
    o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    return o;
  }
  // Fills in both colliders, the impulse and a single contact point, as a report from the physics
  // would. The point (1, 2, 3) is unlike any body's position, so a test can recognise it in the
  // result.
  engine::Collision Contact(engine::Collider* own, engine::Collider* other, float impulse) {
    engine::Collision c;
    c.collider = other;
    c.thisCollider = own;
    c.gameObject = &other->gameObject();
    c.impulse = engine::Vector3(impulse, 0, 0);
    c.contacts.push_back({engine::Vector3(1, 2, 3), engine::Vector3(-1, 0, 0), own, other, 0});
    return c;
  }
  engine::Engine engine;
};

// Each row differs in the one thing that decides the outcome: strength, whose collider was hit, or
// its layer.
struct ThresholdCase {
  const char* name;
  float impulse;
  bool ownCollider;
  int layer;
  float expected;  // damage dealt, 0 for none
};
class CollisionDamageThresholds : public CollisionGoreTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(CollisionDamageThresholds, OnlyHardContactsWithAllowedStrangersHurt) {
  const ThresholdCase& c = GetParam();
  engine::GameObject* arm = Body("Arm");
  auto* part = arm->AddComponent<HumanBodyPart>();
  engine::GameObject* torso = Body("Torso", engine::Vector3(0, 1, 0));
  auto* own = arm->AddComponent<CollidersContainer>();
  // The container gathers the arm's colliders, which the damage must then treat as the character's
  // own.
  own->TryFindColliders();
  engine::GameObject* ground = Body("Ground", engine::Vector3(0, -1, 0));
  ground->SetLayer(c.layer);
  auto* blood = engine.CreateGameObject("Blood")->AddComponent<engine::ParticleSystem>();
  auto* damage = engine.CreateGameObject("Character")->AddComponent<CollisionDamage>();
  // The mask allows all layers but number 2. The sender takes a minimum of 5 and a factor of 0.5,
  // and the product is what is compared: 10 × 0.5 = 5 only equals the minimum and is dropped,
  // while 12 × 0.5 = 6 passes and is dealt as 6.
  damage->Configure(nullptr, blood, ~(1 << 2), {DamageCollisionSender(part, 5, 0.5f)}, own);
  std::vector<float> taken;
  part->DamageTaken.Subscribe([&](Damage d, IDamageable*) {
    taken.push_back(d.DamageCount);
    EXPECT_EQ(d.DamageType, DamageType::None);
  });
  // For the own-body case the part is touched by a collider from its own container, though the
  // impulse is far above the minimum.
  engine::Collider* other = c.ownCollider ? own->CollidersInContainer()[0].Get() : ground->GetComponent<engine::Collider>();
  (void)torso;
  part->OnCollisionEnter(Contact(arm->GetComponent<engine::Collider>(), other, c.impulse));
  if (c.expected > 0) {
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_FLOAT_EQ(taken[0], c.expected);
    // The blood is moved to the point of contact and not left where the particle system was
    // created.
    EXPECT_EQ(blood->transform().position(), engine::Vector3(1, 2, 3));
  } else {
    // A refused contact sends no damage at all, not a damage of zero.
    EXPECT_TRUE(taken.empty());
  }
}

// In the last two rows 500 × 0.5 = 250 is far over the minimum, so it must be the own collider or
// the barred layer that stops the damage.
INSTANTIATE_TEST_SUITE_P(Gore, CollisionDamageThresholds,
                         ::testing::Values(ThresholdCase{"ExactlyTheMinimum", 10, false, 0, 0},
                                           ThresholdCase{"AboveTheMinimum", 12, false, 0, 6},
                                           ThresholdCase{"OwnBody", 500, true, 0, 0},
                                           ThresholdCase{"LayerNotAllowed", 500, false, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollisionGoreTest, ACharacterThrownAtAWallIsHurtAndAGentleTouchIsNot) {
  engine::GameObject* wall = engine.CreateGameObject("Wall");
  wall->transform().SetPosition(engine::Vector3(0, 0, 2));
  wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4, 4, 0.2f));
  engine::GameObject* chest = Body("Chest");
  // The mass sets the impulse of a full stop: 12 × 0.5 m/s = 6, halved to 3, stays under the
  // minimum of 15, while 12 × 8 m/s = 96, halved to 48, is well over it.
  chest->GetComponent<engine::Rigidbody>()->SetMass(12);
  auto* part = chest->AddComponent<HumanBodyPart>();
  part->SetReduceInertia(false);
  auto* damage = engine.CreateGameObject("Character")->AddComponent<CollisionDamage>();
  damage->Configure(nullptr, nullptr, -1, {DamageCollisionSender(part, 15, 0.5f)}, nullptr);
  float total = 0;
  part->DamageTaken.Subscribe([&](Damage d, IDamageable*) { total += d.DamageCount; });
  // The box's face is at 1.6 and the wall's at 1.9. At 0.5 m/s the 0.3 between them takes about 30
  // steps, within the 50 allowed.
  chest->transform().SetPosition(engine::Vector3(0, 0, 1.5f));
  chest->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(0, 0, 0.5f));
  int touches = 0;
  part->CollisionEnter.Subscribe([&](const engine::Collision&, ICollisionEnter*) { ++touches; });
  for (int i = 0; i < 50 && total == 0; ++i) engine.Step(0.02f);
  // Without this, a body that never reached the wall would also show no damage and pass as a
  // gentle touch.
  EXPECT_GT(touches, 0);
  EXPECT_EQ(total, 0);  // a gentle touch
  chest->transform().SetPosition(engine::Vector3(0, 0, 0));
  chest->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(0, 0, 8));
  // The loop stops at the first damage, so the total is that of the first harmful contact and not
  // a sum over bounces.
  for (int i = 0; i < 50 && total == 0; ++i) engine.Step(0.02f);
  EXPECT_GT(total, 15);
}

TEST_F(CollisionGoreTest, DestroyingItselfAfterATimeRunsTheCallbacksAndSilencesTheColliderAtOnce) {
  engine::GameObject* bomb = Body("Bomb");
  auto* observer = bomb->AddComponent<CollisionObserver>();
  auto* destroy = bomb->AddComponent<DestroySelfWhenCollided>();
  destroy->SetCollisionObserver(observer);
  destroy->SetDestroyAfter(DestroyAfterType::AfterTime, 2);
  int callbacks = 0;
  destroy->_doWhenStartDestroying.Subscribe([&] { ++callbacks; });
  engine::GameObject* wall = Body("Wall", engine::Vector3(3, 0, 0));
  // The handle turns empty when its object is destroyed, while the raw pointer must not be used
  // after that.
  engine::Handle<engine::GameObject> handle(bomb);
  observer->CollisionEnter.Raise(Contact(bomb->GetComponent<engine::Collider>(), wall->GetComponent<engine::Collider>(), 1));
  // The second contact arrives while the countdown is already running and must not start it or the
  // callbacks again.
  observer->CollisionEnter.Raise(Contact(bomb->GetComponent<engine::Collider>(), wall->GetComponent<engine::Collider>(), 1));
  EXPECT_EQ(callbacks, 1);
  // The collider goes off at the first contact, though the object itself lives on for two more
  // seconds.
  EXPECT_FALSE(bomb->GetComponent<engine::Collider>()->enabled());
  // 90 steps are 1.8 seconds, just short of the delay of 2; the 20 after them bring it to 2.2,
  // just past it.
  for (int i = 0; i < 90; ++i) engine.Step(0.02f);
  EXPECT_TRUE(handle.Get());
  for (int i = 0; i < 20; ++i) engine.Step(0.02f);
  EXPECT_FALSE(handle.Get());
}

TEST_F(CollisionGoreTest, FreezeAndPushBackAndSoften) {
  engine::GameObject* crate = Body("Crate");
  auto* observer = crate->AddComponent<CollisionObserver>();
  auto* freeze = crate->AddComponent<FreezeWhenCollided>();
  freeze->SetCollisionObserver(observer);
  auto* softener = crate->AddComponent<CollisionSoftener>();
  // The softener is set up while disabled, because enabling it is what writes the limit to the
  // body.
  softener->SetEnabled(false);
  softener->SetSoftening(crate->GetComponent<engine::Rigidbody>(), 0.5f);
  softener->SetEnabled(true);
  EXPECT_FLOAT_EQ(crate->GetComponent<engine::Rigidbody>()->maxDepenetrationVelocity(), 0.5f);
  engine::GameObject* ball = Body("Ball", engine::Vector3(2, 0, 0));
  observer->CollisionEnter.Raise(Contact(crate->GetComponent<engine::Collider>(), ball->GetComponent<engine::Collider>(), 1));
  // One contact raised through the observer is enough to make the crate kinematic, which holds it
  // in place from then on.
  EXPECT_TRUE(crate->GetComponent<engine::Rigidbody>()->isKinematic());
}

// Builds limbs that come off by a counter. Their visual and stump are separate objects, so a test
// can see what detaching does to each without a rigged model.
class OldLimbTest : public CollisionGoreTest {
 protected:
  OldLimb* Limb(const std::string& name, int attach, bool blocked = false) {
    engine::GameObject* o = Body(name);
    engine::GameObject* visual = engine.CreateGameObject(name + "Visual");
    engine::GameObject* stump = engine.CreateGameObject(name + "Stump");
    // The stump starts hidden, since it is what should show after the limb is gone.
    stump->SetActive(false);
    auto* limb = o->AddComponent<OldLimb>();
    OldLimb::Setup s;
    s.visualRoot = &visual->transform();
    s.detachedVisuals = {stump};
    // The body is listed among the things to switch off, which is why a detached limb is expected
    // to stop detecting collisions.
    s.deactivateWhenDetach = {o->GetComponent<engine::Rigidbody>()};
    s.attachAmount = attach;
    s.blocked = blocked;
    limb->Configure(s);
    return limb;
  }
};

// The counter starts at 3 in each case, and the requests are taken off it one after another.
struct CountdownCase {
  const char* name;
  std::vector<int> requests;
  int detachedAfter;  // request number (1-based) that detaches, 0 for never
};
class OldLimbCountdown : public OldLimbTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(OldLimbCountdown, DetachesWhenTheCounterRunsOut) {
  const CountdownCase& c = GetParam();
  OldLimb* limb = Limb("Arm", 3);
  int signals = 0;
  limb->DetachSignal.Subscribe([&](IDetachable* d, DetachType) {
    ++signals;
    EXPECT_TRUE(d->Detached());  // an old limb says so before it tells
  });
  int detachedAt = 0;
  for (size_t i = 0; i < c.requests.size(); ++i) {
    limb->ReduceAttach(c.requests[i], DetachType::Cut);
    // Keeps the first request after which the limb reads detached. Counting from 1 leaves 0 free
    // to mean that it held.
    if (limb->Detached() && !detachedAt) detachedAt = static_cast<int>(i) + 1;
  }
  EXPECT_EQ(detachedAt, c.detachedAfter);
  // A request that comes after the limb is off must not signal a second time.
  EXPECT_EQ(signals, c.detachedAfter ? 1 : 0);
  if (c.detachedAfter) {
    // The visual is shrunk to nothing and not destroyed, so its transform stays usable.
    EXPECT_EQ(limb->VisualRoot()->localScale(), engine::Vector3(0));
    EXPECT_FALSE(limb->PhysicalBone()->detectCollisions());
  }
}

// Three single points use up the counter at the third request, 3 does so at once, and 5 overshoots
// it with the same result. Two points leave 1, so the limb holds.
INSTANTIATE_TEST_SUITE_P(Gore, OldLimbCountdown,
                         ::testing::Values(CountdownCase{"ThreeOfOne", {1, 1, 1, 1}, 3},
                                           CountdownCase{"OneOfThree", {3, 1}, 1},
                                           CountdownCase{"OneOfFive", {5}, 1},
                                           CountdownCase{"NotEnough", {1, 1}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OldLimbTest, ABlockedLimbStaysOnAndADirectDetachRepeatsEveryStep) {
  OldLimb* blocked = Limb("Blocked", 1, true);
  // Five against a counter of 1 would detach an ordinary limb; the block wins over a spent
  // counter.
  blocked->ReduceAttach(5, DetachType::Tear);
  EXPECT_FALSE(blocked->Detached());
  blocked->ReduceAttach(5, DetachType::Tear);  // the counter stays spent
  EXPECT_FALSE(blocked->Detached());
  OldLimb* limb = Limb("Leg", 1);
  int signals = 0;
  limb->DetachSignal.Subscribe([&](IDetachable*, DetachType) { ++signals; });
  limb->Detach(DetachType::Cut);
  limb->ReduceAttach(1, DetachType::Cut);
  limb->Detach(DetachType::Cut);
  // Two signals from three calls: each direct Detach repeats the whole process, while a request to
  // reduce is ignored once the limb is off. Listeners of such a limb must cope with hearing it
  // twice.
  EXPECT_EQ(signals, 2);
}

// Joins two arms and a leg to one character's health. Losing a limb makes the arms that remain
// hold it with joints, and death, or the end of the limb, must remove those joints.
class HoldingTest : public OldLimbTest {
 protected:
  void SetUp() override {
    health = engine.CreateGameObject("Character")->AddComponent<HealthContainer>();
    left = Limb("LeftArm", 1);
    right = Limb("RightArm", 1);
    leg = Limb("LeftLeg", 1);
    holding = health->gameObject().AddComponent<HoldingDismemberedLimb>();
    std::vector<LimbHandlingData> entries(3);
    // The arms are listed as limbs too, because a lost arm can itself be held by the other one.
    entries[0].Limb = leg;
    entries[1].Limb = left;
    entries[2].Limb = right;
    holding->Configure(health, left, right, std::move(entries));
  }
  HealthContainer* health = nullptr;
  OldLimb* left = nullptr;
  OldLimb* right = nullptr;
  OldLimb* leg = nullptr;
  HoldingDismemberedLimb* holding = nullptr;
};

TEST_F(HoldingTest, BothArmsGrabALostLegAndLetGoWhenTheCharacterDies) {
  leg->Detach(DetachType::Tear);
  ASSERT_NE(holding->LeftHold(), nullptr);
  ASSERT_NE(holding->RightHold(), nullptr);
  // The joint sits on the arm and is connected to the lost limb's body, so the arm is the one
  // holding.
  EXPECT_EQ(holding->LeftHold()->connectedBody(), leg->PhysicalBone());
  EXPECT_EQ(&holding->RightHold()->gameObject(), &right->gameObject());
  // Keeps track of the joint itself, since the holder's own pointer can be cleared before the
  // joint is really destroyed.
  engine::Handle<engine::ConfigurableJoint> joint(holding->LeftHold());
  health->DecreaseHealthCount(100000);
  engine.Step(0.02f);
  EXPECT_FALSE(joint.Get());
  EXPECT_EQ(holding->RightHold(), nullptr);
}

TEST_F(HoldingTest, ALostLeftArmIsHeldByTheRightOneAloneAndTheDeadGrabNothing) {
  left->Detach(DetachType::Cut);
  // The arm that came off can't hold itself, so the right one holds it alone.
  EXPECT_EQ(holding->LeftHold(), nullptr);
  ASSERT_NE(holding->RightHold(), nullptr);
  EXPECT_EQ(holding->RightHold()->connectedBody(), left->PhysicalBone());
  // Death comes first and the leg is lost after it. The right arm's earlier hold must be gone and
  // no new one made, and both are checked without a step in between.
  health->DecreaseHealthCount(100000);
  leg->Detach(DetachType::Cut);
  EXPECT_EQ(holding->LeftHold(), nullptr);
  EXPECT_EQ(holding->RightHold(), nullptr);
}

// A hold must not outlive the limb it holds.
TEST_F(HoldingTest, AHoldGoesWithTheLimbItHeld) {
  leg->Detach(DetachType::Tear);
  engine::Handle<engine::ConfigurableJoint> joint(holding->LeftHold());
  ASSERT_TRUE(joint.Get());
  // The limb is destroyed while the arm and the character live on. The joint belongs to the arm's
  // object, so it would stay behind, tied to nothing, if the hold were not removed along with the
  // limb.
  engine.Destroy(&leg->gameObject());
  engine.Step(0.02f);
  EXPECT_FALSE(joint.Get());
}

}  // namespace
}  // namespace bonebox::test
