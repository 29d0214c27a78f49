// The body part relays, detaches once and clamps a fast body's inertia.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/bodyparts/HumanBodyPart.h"

namespace bonebox::test {
namespace {

// A single box with a body and no gravity stands in for a limb, so its speed is whatever the test
// gives it. The tests cover what the part passes on to listeners and how it changes its own body's
// inertia.
class BodyPartTest : public ::testing::Test {
 protected:
  HumanBodyPart* Part() {
    engine::GameObject* o = engine.CreateGameObject("Forearm");
    o->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.1f, 0.3f, 0.1f));
    body = o->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    return o->AddComponent<HumanBodyPart>();
  }
  engine::Engine engine;
  engine::Rigidbody* body = nullptr;
};

// Serves as an identity to put in the part's list; its calls do nothing.
class NullPiercer : public IPiercer {
 public:
  IPirceable* PiercedObject() const override { return nullptr; }
  void PierceTo(IPirceable*) override {}
  void UnpierceFrom(IPirceable*) override {}
};

TEST_F(BodyPartTest, DetachesOnceAndListenersStillReadAttached) {
  HumanBodyPart* part = Part();
  std::vector<bool> detachedDuringSignal;
  // Reads the flag from inside the signal, where this part must still say it is attached.
  part->DetachSignal.Subscribe([&](IDetachable* d, DetachType) { detachedDuringSignal.push_back(d->Detached()); });
  // Reducing the attachment doesn't detach this kind of part, however large the amount; a direct
  // Detach is needed.
  part->ReduceAttach(1000, DetachType::Tear);
  EXPECT_FALSE(part->Detached());
  part->Detach(DetachType::Cut);
  part->Detach(DetachType::Smash);
  part->Detach(DetachType::Tear);
  // One entry from three calls: the first detaches and the later ones are ignored, whatever their
  // kind. Its value is false because the flag is set after the listeners have run.
  EXPECT_EQ(detachedDuringSignal, std::vector<bool>{false});
  EXPECT_TRUE(part->Detached());
}

TEST_F(BodyPartTest, RelaysAnUnchangedCopyOfTheDamageAndKeepsDuplicatePiercers) {
  HumanBodyPart* part = Part();
  std::vector<Damage> seen;
  part->DamageTaken.Subscribe([&](Damage d, IDamageable* from) {
    EXPECT_EQ(from, part);
    seen.push_back(d);
  });
  part->TakeDamage(Damage(7.5f, nullptr, nullptr, DamageType::Cut, {DamageConsequence::Bleeding}, engine::Vector3(1), {}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0].DamageCount, 7.5f);
  EXPECT_EQ(seen[0].DamageType, DamageType::Cut);
  NullPiercer piercer;
  // The list isn't a set: the same piercer added twice is held twice, and UnpierceAll removes both
  // entries.
  part->AddPiercer(&piercer);
  part->AddPiercer(&piercer);
  EXPECT_EQ(part->AttachedPiercers().size(), 2u);
  EXPECT_EQ(part->PierceParent(), &part->transform());
  part->UnpierceAll();
  EXPECT_TRUE(part->AttachedPiercers().empty());
}

struct InertiaCase {
  const char* name;
  float speed;
  bool reduce;
  bool clamped;
};
class InertiaClamp : public BodyPartTest, public ::testing::WithParamInterface<InertiaCase> {};

TEST_P(InertiaClamp, StiffensOnlyAboveEightMetresPerSecond) {
  const InertiaCase& c = GetParam();
  HumanBodyPart* part = Part();
  part->SetReduceInertia(c.reduce);
  engine.Step(0.02f);
  const engine::Vector3 initial = body->inertiaTensor();
  // If the box's natural inertia equalled the clamped value, the checks below could not tell the
  // two apart.
  ASSERT_NE(initial, engine::Vector3(HumanBodyPart::kClampedInertia));
  body->SetVelocity(engine::Vector3(c.speed, 0, 0));
  // Called directly, so that the part sees exactly the speed just set, with no physics step in
  // between to change it.
  part->FixedUpdate();
  EXPECT_EQ(body->inertiaTensor(), c.clamped ? engine::Vector3(HumanBodyPart::kClampedInertia) : initial);
  body->SetVelocity(engine::Vector3(0));
  part->FixedUpdate();
  // Slowing down must bring back the inertia from before the clamp, or a limb would stay stiff
  // after one fast moment.
  EXPECT_EQ(body->inertiaTensor(), initial);
}

// The limit is exclusive: exactly 8 keeps the natural inertia and 8.01 is clamped. At 20 the speed
// is far beyond it, so the switch alone prevents the clamp.
INSTANTIATE_TEST_SUITE_P(Cases, InertiaClamp,
                         ::testing::Values(InertiaCase{"AtEight", 8, true, false}, InertiaCase{"JustAbove", 8.01f, true, true},
                                           InertiaCase{"Switchedoff", 20, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyPartTest, LeavesTheFixedStepWhileTheClampIsOffAndClampsAgainOnceItIsBackOn) {
  HumanBodyPart* part = Part();
  engine.Step(0.02f);
  const engine::Vector3 initial = body->inertiaTensor();
  part->SetReduceInertia(false);
  // Switching the clamp off also takes the part out of the fixed-step updates, so it costs nothing
  // while it has no work.
  EXPECT_FALSE(part->InFixedUpdate());
  body->SetVelocity(engine::Vector3(20, 0, 0));
  engine.Step(0.02f);
  EXPECT_EQ(body->inertiaTensor(), initial);

  part->SetReduceInertia(true);
  EXPECT_TRUE(part->InFixedUpdate());
  // Set again so that this step starts at the full 20, whatever the step before did to the speed.
  // The part must have rejoined the updates for the clamp to be applied.
  body->SetVelocity(engine::Vector3(20, 0, 0));
  engine.Step(0.02f);
  EXPECT_EQ(body->inertiaTensor(), engine::Vector3(HumanBodyPart::kClampedInertia));
}

}  // namespace
}  // namespace bonebox::test
