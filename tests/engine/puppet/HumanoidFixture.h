/*
 * Puts the humanoid template into a physics engine and steps it in 0.02 s frames, so tests can
 * give time in seconds. Spawn gathers the animator, the puppet and its balance behaviour into one
 * Humanoid, through which tests reach single bodies by muscle index. The fixture lays the ground
 * before it spawns the humanoid and ends a test in SetUp if a part is missing, so test bodies use
 * those pointers unchecked.
 */
#pragma once
// A humanoid from the committed template, standing on a static ground box in its own engine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Template.h"

namespace puppet_test {

using namespace engine;

inline GameObject* MakeGround(Engine& engine) {
  GameObject* ground = engine.CreateGameObject("Ground");
  // The box is 1 high and centred at -0.5, so its top lies at y = 0, where Spawn places the
  // humanoid by default.
  ground->transform().SetPosition(Vector3(0, -0.5f, 0));
  ground->AddComponent<BoxCollider>()->SetSize(Vector3(100, 1, 100));
  return ground;
}

// Spawns `Characters/Humanoid/Humanoid`; null members when the template is missing.
struct Humanoid {
  GameObject* root = nullptr;
  Animator* animator = nullptr;
  PuppetMaster* puppet = nullptr;
  BehaviourPuppet* balance = nullptr;

  static Humanoid Spawn(AssetStore& store, const Vector3& at = Vector3(0)) {
    Humanoid h;
    std::string error;
    const Template* source = store.Load<Template>("Characters/Humanoid/Humanoid", &error);
    EXPECT_TRUE(source) << error;
    if (!source) return h;
    InstantiateOptions options;
    options.position = at;
    h.root = Instantiate(*source, options);
    if (!h.root) return h;
    h.animator = h.root->GetComponentInChildren<Animator>();
    h.puppet = h.root->GetComponentInChildren<PuppetMaster>();
    h.balance = h.puppet ? h.puppet->FindBehaviour<BehaviourPuppet>() : nullptr;
    return h;
  }
  Rigidbody& body(int muscle) const { return *puppet->GetMuscle(muscle)->body(); }
};

class HumanoidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeGround(engine);
    human = Humanoid::Spawn(store);
    ASSERT_TRUE(human.puppet && human.balance && human.animator);
  }
  void Run(float seconds) {
    // Rounded, because a quotient such as 0.5f / 0.02f may land just under 25 and a plain cast
    // would then drop a step.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) engine.Step(0.02f);
  }
  // Steps until `done` holds or `seconds` pass; whether it held.
  template <class F>
  bool RunUntil(float seconds, F done) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) {
      engine.Step(0.02f);
      if (done()) return true;
    }
    return false;
  }
  // Tests compare this with 0 for balanced, 1 for knocked over and 2 for getting up.
  int State() const { return static_cast<int>(human.balance->state()); }

  // Declared first, so it captures from before the engine is built until after it is destroyed.
  log::LogCapture log;
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  Humanoid human;
};

}  // namespace puppet_test
