// Rotors: the joint drive's spin, tearing off (by a broken joint or Detach) and what the
// helicopter does then, and the blur swap.
#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "game/vehicles/helicopter/HeliRotorBlur.h"
#include "tests/game/vehicles/helicopter/HelicopterFixture.h"

namespace bonebox::test {
namespace {

TEST_F(HelicopterFixture, RotorSpinsWithTheStickyThrottle) {
  SpinUp();
  StepFor(2);
  // The rotor controller asks 100 degrees per second at full throttle; the drive follows it
  // within the 5 % its damper costs.
  const float spin = glm::dot(mainRotor->GetComponent<engine::Rigidbody>()->angularVelocity(), body->transform().up());
  EXPECT_NEAR(spin, glm::radians(100.0f), glm::radians(25.0f));
}

// Frames of 1/60 s against steps of 1/50 s: the interpolated transform lags the rotor's body,
// which must not hold the spin back.
TEST_F(HelicopterFixture, InterpolatedRotorSpinsAsFastAsItIsAsked) {
  auto* rotorBody = mainRotor->GetComponent<engine::Rigidbody>();
  rotorBody->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  SpinUp();
  for (int i = 0; i < 180; ++i) engine.Step(1.0f / 60);
  const float spin = glm::dot(rotorBody->angularVelocity(), body->transform().up());
  EXPECT_NEAR(spin, glm::radians(100.0f), glm::radians(25.0f));
}

TEST_F(HelicopterFixture, BrokenJointTearsTheRotorOff) {
  std::vector<DetachType> signals;
  mainRotor->DetachSignal.Subscribe([&](IDetachable*, DetachType type) { signals.push_back(type); });
  mainRotor->Joint()->SetBreakForce(50);
  mainRotor->GetComponent<engine::Rigidbody>()->AddForce(engine::Vector3(0, 0, 5000), engine::ForceMode::Impulse);
  Step(2);
  EXPECT_EQ(signals, std::vector<DetachType>{DetachType::Tear});
  EXPECT_TRUE(mainRotor->Detached());
  EXPECT_EQ(mainRotor->transform().parent(), nullptr);
  EXPECT_EQ(mainRotor->GetComponent<engine::ConfigurableJoint>(), nullptr);
}

TEST_F(HelicopterFixture, LosingTheMainRotorDropsTheHelicopterAsAPlainBody) {
  SpinUp();
  input->SetLift(1);
  StepFor(0.5f);
  mainRotor->Detach(DetachType::Smash);
  EXPECT_TRUE(controller->Stopped);
  EXPECT_EQ(input->Engine(), -1);
  const float vy = body->velocity().y;
  StepFor(1);
  EXPECT_NEAR(body->velocity().y - vy, engine::Physics::gravity().y, 0.3f);
  // The loose rotor falls on its own.
  EXPECT_TRUE(mainRotor->GetComponent<engine::Rigidbody>()->useGravity());
  EXPECT_LT(mainRotor->GetComponent<engine::Rigidbody>()->velocity().y, -5);
  // The engine runs down.
  EXPECT_LT(input->StickyThrottle(), 0.7f);
}

TEST_F(HelicopterFixture, SecondDetachSignalsAgainAndChangesNothingMore) {
  int signals = 0;
  mainRotor->DetachSignal.Subscribe([&](IDetachable*, DetachType) { ++signals; });
  mainRotor->Detach(DetachType::Tear);
  mainRotor->Detach(DetachType::Tear);
  EXPECT_EQ(signals, 2);
  EXPECT_TRUE(controller->Stopped);
}

struct BlurCase {
  int textures;
  float dps;
  int index;
  bool bladesShown;
};

class RotorBlur : public HelicopterFixture, public ::testing::WithParamInterface<BlurCase> {};

TEST_P(RotorBlur, SpinPicksTheTextureAndSwapsBladesForTheDisc) {
  engine::GameObject* rotor = &mainRotor->gameObject();
  engine::GameObject* blade = engine.CreateGameObject("Blade", &rotor->transform());
  engine::GameObject* disc = engine.CreateGameObject("Disc", &rotor->transform());
  auto* blur = rotor->AddComponent<Skyvex::HeliRotorBlur>();
  blur->SetParts(disc, {engine::Handle<engine::GameObject>(blade)});
  std::vector<engine::AssetRef<engine::Texture2D>> textures(static_cast<size_t>(GetParam().textures));
  blur->SetTextures(nullptr, textures);
  EXPECT_EQ(blur->TextureIndex(GetParam().dps), GetParam().index);
  auto* controllerInput = heli->GetComponent<Skyvex::InputController>();
  blur->UpdateRotor(GetParam().dps, *controllerInput);
  EXPECT_EQ(blade->activeSelf(), GetParam().bladesShown);
  EXPECT_EQ(disc->activeSelf(), !GetParam().bladesShown);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RotorBlur,
                         ::testing::Values(BlurCase{8, 2000, 2, false}, BlurCase{8, 5400, 7, false}, BlurCase{8, 9000, 7, false},
                                           BlurCase{8, 1000, 1, true}, BlurCase{8, 0, 0, true}, BlurCase{0, 5000, -1, true}));

}  // namespace
}  // namespace bonebox::test
