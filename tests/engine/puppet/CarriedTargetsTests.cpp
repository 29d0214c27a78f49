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

// The pose itself moves between reads (here the skeleton slides sideways under its capsule at a
// steady speed): after a long frame's read, the short frames walk the targets on from where the
// long frame's steps left them, at the pose's own pace, instead of jumping the rest of the way in
// one step (catching up with the animation a little faster than it moves, for a few frames).
TEST_P(CarriedHumanoid, WalksThePoseOnAtItsOwnPaceAfterALongFrame) {
  constexpr float kSlide = 0.3f;  // m/s of the skeleton against its capsule
  Transform& skeleton = human.animator->transform();
  const Vector3 start = skeleton.localPosition();
  float elapsed = 0;
  Vector3 lastTarget(0);
  bool stepped = false;
  float worstStep = 0;
  engine.AddPhaseCallback(
      FramePhase::PhysicsPreStep,
      [&] {
        const Vector3 target =
            carrier->transform().InverseTransformPoint(human.puppet->GetMuscle(0)->targetBodyPosition);
        if (stepped) worstStep = std::max(worstStep, glm::length(target - lastTarget));
        lastTarget = target;
        stepped = true;
      },
      PuppetCore::kPreStepOrder + 1);
  for (float shortFrame : {0.02f, 1.0f / 60}) {
    worstStep = 0;
    const float end = elapsed + 2;
    for (int frame = 0; elapsed < end; ++frame) {
      const float dt = frame % 7 == 3 ? 0.1f : shortFrame;
      skeleton.SetLocalPosition(start + Vector3(kSlide * elapsed, 0, 0));
      carrier->SetVelocity(GetParam().velocity);
      carrier->SetAngularVelocity(GetParam().angularVelocity);
      engine.Step(dt);
      elapsed += dt;
    }
    // Jumping the rest of the way would move them by four steps' worth of the pose's motion.
    EXPECT_LT(worstStep, kSlide * 0.02f * 3) << "with short frames of " << shortFrame << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(
    WalkTurnAndFall, CarriedHumanoid,
    ::testing::Values(Carry{"Running", Vector3(0, 0, 3), Vector3(0)},
                      Carry{"Falling", Vector3(0, -4, 0), Vector3(0)},
                      Carry{"RunningAndTurning", Vector3(0, 0, 3), Vector3(0, 2, 0)}));

}  // namespace
}  // namespace puppet_test
