// A character's animated skeleton hangs under its capsule, which the physics moves at every step,
// while the puppet reads its targets only once a frame. When a long frame (loading, a busy
// machine) falls among short ones, the targets must still follow the capsule through the steps:
// a pelvis left behind by more than the knock-out distance trips a character that was only
// walking.
#include <algorithm>
#include <ostream>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/puppet/HumanoidFixture.h"

namespace puppet_test {
namespace {

struct Carry {
  const char* name;
  Vector3 velocity;         // m/s of the capsule
  Vector3 angularVelocity;  // rad/s of the capsule
};
void PrintTo(const Carry& c, std::ostream* os) { *os << c.name; }

// The humanoid hovers (no ground: pins alone hold it up), so nothing but the targets moves it.
class CarriedHumanoid : public ::testing::TestWithParam<Carry> {
 protected:
  void SetUp() override {
    human = Humanoid::Spawn(store, Vector3(0, 2, 0));
    ASSERT_TRUE(human.puppet && human.balance && human.animator);
    GameObject* capsule = engine.CreateGameObject("Capsule");
    capsule->transform().SetPosition(human.animator->transform().position());
    carrier = capsule->AddComponent<Rigidbody>();
    carrier->SetUseGravity(false);
    human.animator->transform().SetParent(&capsule->transform(), true);
    // The knock-out test looks at the pelvis's and the feet's drift before each step's pins; so
    // does this, a foot's drift counted against its own, longer limit.
    engine.AddPhaseCallback(
        FramePhase::PhysicsPreStep,
        [this] {
          const PuppetMaster& p = *human.puppet;
          const Muscle& pelvis = *p.GetMuscle(0);
          worstDrift = std::max(worstDrift, p.PinDrift(pelvis));
          for (int foot : {3, 6})
            worstDrift = std::max(worstDrift, p.PinDrift(*p.GetMuscle(foot)) / human.balance->footKnockOutDistanceMlp);
          worstLead = std::max(worstLead, glm::length(pelvis.targetBodyPosition - pelvis.readBodyPosition));
        },
        PuppetCore::kPreStepOrder + 1);
  }
  // Frames of `shortFrame`, every seventh one `longFrame` instead, for `seconds`; whether the
  // puppet stayed balanced throughout.
  bool Frames(float shortFrame, float longFrame, float seconds) {
    int frame = 0;
    for (float t = 0; t < seconds; ++frame) {
      const float dt = frame % 7 == 3 ? longFrame : shortFrame;
      carrier->SetVelocity(GetParam().velocity);
      carrier->SetAngularVelocity(GetParam().angularVelocity);
      engine.Step(dt);
      t += dt;
      if (human.balance->state() != BehaviourPuppet::State::Puppet) return false;
    }
    return true;
  }

  log::LogCapture log;
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  Humanoid human;
  Rigidbody* carrier = nullptr;
  float worstDrift = 0;
  float worstLead = 0;  // of the pelvis's step target over its last read
};

TEST_P(CarriedHumanoid, KeepsItsPelvisOnTargetThroughUnevenFrames) {
  // At one step a frame the capsule has not moved since the read: the targets are the reads.
  ASSERT_TRUE(Frames(0.02f, 0.02f, 0.5f));
  EXPECT_EQ(worstLead, 0);
  worstDrift = 0;
  for (float longFrame : {0.06f, 0.1f}) {
    EXPECT_TRUE(Frames(1.0f / 60, longFrame, 3)) << "knocked out with frames of " << longFrame << " s";
    // Well inside the limit: a walking character's own stride takes up the rest.
    EXPECT_LT(worstDrift, human.balance->knockOutDistance * 0.5f) << "with frames of " << longFrame << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(
    WalkTurnAndFall, CarriedHumanoid,
    ::testing::Values(Carry{"Running", Vector3(0, 0, 3), Vector3(0)},
                      Carry{"Falling", Vector3(0, -4, 0), Vector3(0)},
                      Carry{"RunningAndTurning", Vector3(0, 0, 3), Vector3(0, 2, 0)}));

}  // namespace
}  // namespace puppet_test
