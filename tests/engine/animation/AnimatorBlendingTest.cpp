/*
 * Checks how the animator turns states, fades and layers into one bone position. Each clip holds
 * the arm still at X = 0, 1 or 2, so the arm's X reads directly as the blend weight. A test first
 * adds what it needs to the controller, then calls Start, then plays or fades and steps the
 * engine. The pose changes only when the engine steps, so expectations follow a step.
 */
#include <gtest/gtest.h>

#include "AnimationFixture.h"

using namespace animtest;

namespace {

struct BlendFixture : ::testing::Test {
  // The states and overrides refer to these clips by raw pointer. Declared first, the clips are
  // destroyed after the controller and the engine.
  std::unique_ptr<AnimationClip> atZero = HoldArmAt(0), atOne = HoldArmAt(1), atTwo = HoldArmAt(2);
  AnimatorController controller;
  Engine engine;
  Character character{engine};

  // Builds the base layer only. Start is left to each test, so that layers, masks and parameters
  // can be added beforehand.
  void SetUp() override {
    AnimatorLayer base;
    base.name = "Base";
    AddState(base, "A", atZero.get());
    AddState(base, "B", atOne.get());
    controller.mutableLayers().push_back(std::move(base));
  }
  void AddLayer(LayerBlending blending, float weight, AnimationClip* clip, int mask = 0) {
    AnimatorLayer layer;
    layer.name = "Layer" + std::to_string(controller.layers().size());
    layer.blending = blending;
    layer.weight = weight;
    layer.mask = mask;
    AddState(layer, "Pose", clip);
    controller.mutableLayers().push_back(std::move(layer));
  }
  // OnLoaded has to follow the last change to the layers and come before the controller is handed
  // over. The step then puts the first pose on the bones.
  void Start() {
    controller.OnLoaded();
    character.animator->SetRuntimeAnimatorController(&controller);
    engine.Step(0.02f);
  }
};

}  // namespace

TEST_F(BlendFixture, CrossFadeInFixedTimeBlendsTheBoneAcrossTheFade) {
  Start();
  EXPECT_NEAR(character.armX(), 0, 1e-5);
  character.animator->CrossFadeInFixedTime("B", 1.0f);
  // Five steps of 0.1 s are half of the 1 s fade, so the arm is halfway between 0 and 1.
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_TRUE(character.animator->IsInTransition(0));
  EXPECT_NEAR(character.armX(), 0.5f, 1e-4);
  // Brings the total to 1.1 s, one step past the end, so rounding cannot leave the fade
  // unfinished.
  for (int i = 0; i < 6; ++i) engine.Step(0.1f);
  EXPECT_FALSE(character.animator->IsInTransition(0));
  EXPECT_NEAR(character.armX(), 1, 1e-5);
  EXPECT_TRUE(character.animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(BlendFixture, NormalisedCrossFadeLastsAFractionOfTheSourceState) {
  Start();
  character.animator->CrossFade("B", 0.5f);  // half of A's one-second clip
  // Half of a 1 s clip is a 0.5 s fade, and 0.3 s of it gives 0.3 / 0.5 = 0.6.
  for (int i = 0; i < 3; ++i) engine.Step(0.1f);
  EXPECT_NEAR(character.armX(), 0.6f, 1e-4);
  for (int i = 0; i < 3; ++i) engine.Step(0.1f);
  EXPECT_FALSE(character.animator->IsInTransition(0));
}

TEST_F(BlendFixture, LayerWeightsBlendOverrideAndAdditiveLayers) {
  struct Case {
    LayerBlending blending;
    float weight;
    float expected;
  };
  // Base holds the arm at 0 (state A); the layer's clip holds it at 2.
  for (const Case& c : {Case{LayerBlending::Override, 0.5f, 1.0f}, Case{LayerBlending::Override, 0.0f, 0.0f},
                        Case{LayerBlending::Additive, 0.5f, 1.0f}, Case{LayerBlending::Additive, 1.0f, 2.0f}}) {
    // Drops the layer of the previous case and keeps Base, so the layer under test is at index 1
    // each time.
    controller.mutableLayers().resize(1);
    AddLayer(c.blending, c.weight, atTwo.get());
    Start();
    EXPECT_NEAR(character.armX(), c.expected, 1e-4) << static_cast<int>(c.blending) << " at " << c.weight;
  }
  // The weight can change at run time.
  character.animator->SetLayerWeight(1, 0.25f);
  // The last case's additive layer is still in place: 0 + 0.25 * 2 = 0.5.
  engine.Step(0.02f);
  EXPECT_NEAR(character.armX(), 0.5f, 1e-4);
}

TEST_F(BlendFixture, AMaskedLayerLeavesOtherBonesToTheLayersBelow) {
  // The mask has id 1 and lists only Hips; the layer below names that id.
  controller.mutableMasks().push_back({1, {"Hips"}});
  AddLayer(LayerBlending::Override, 1.0f, atTwo.get(), 1);
  Start();
  EXPECT_NEAR(character.armX(), 0, 1e-5);  // the arm is outside the mask
}

TEST_F(BlendFixture, DisablingFreezesThePoseAndClearingTheControllerKeepsIt) {
  Start();
  character.animator->Play("B");
  engine.Step(0.02f);
  ASSERT_NEAR(character.armX(), 1, 1e-5);
  character.animator->SetEnabled(false);
  character.animator->Play("A");
  // Play("A") would bring the arm back to 0 if the disabled animator still wrote its pose.
  engine.Step(0.02f);
  EXPECT_NEAR(character.armX(), 1, 1e-5);
  character.animator->SetEnabled(true);
  character.animator->SetRuntimeAnimatorController(nullptr);
  engine.Step(0.02f);
  EXPECT_NEAR(character.armX(), 1, 1e-5);
}

TEST_F(BlendFixture, OverrideControllerReplacesAClipAndKeepsParameters) {
  controller.mutableParameters().push_back({"Speed", AnimatorParameterType::Float});
  Start();
  character.animator->SetFloat("Speed", 3);
  AnimatorOverrideController overrides;
  overrides.SetController(&controller);
  // Overrides are keyed by clip and not by state: A still plays, but its clip now holds the arm at
  // 2.
  overrides.AddOverride(atZero.get(), atTwo.get());
  character.animator->SetRuntimeAnimatorController(&overrides);
  engine.Step(0.02f);
  EXPECT_NEAR(character.armX(), 2, 1e-5);
  EXPECT_EQ(character.animator->GetFloat("Speed"), 3);
}
