// Step costs at 50 Hz with sleeping on; each iteration is one engine frame holding exactly one
// physics step.
// - BoxesSettling: 1,000 boxes dropped in a 10 x 10 x 10 grid onto a floor.
// - JointChains: 100 chains of 16 boxes, each linked to the previous by a configurable joint
//   (linear locked, angular limited, slerp drive), dropped onto a floor: a stand-in for ragdolls.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace {

void BoxesSettling(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject* floor = engine.CreateGameObject("Floor");
  floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(100, 1, 100));
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y)
      for (int z = 0; z < 10; ++z) {
        engine::GameObject* box = engine.CreateGameObject("Box");
        box->transform().SetPosition(engine::Vector3(x * 1.5f, 0.6f + y * 1.2f, z * 1.5f));
        box->AddComponent<engine::BoxCollider>();
        box->AddComponent<engine::Rigidbody>();
      }
  // Warm-up: the first contacts grow the pooled buffers.
  for (int i = 0; i < 5; ++i) engine.Step(0.02f);
  const int settleSteps = static_cast<int>(state.range(0));
  for (int i = 0; i < settleSteps; ++i) engine.Step(0.02f);
  for (auto _ : state) engine.Step(0.02f);
}

void JointChains(benchmark::State& state) {
  using engine::ConfigurableJointMotion;
  engine::Engine engine;
  engine::GameObject* floor = engine.CreateGameObject("Floor");
  floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200, 1, 200));
  for (int chain = 0; chain < 100; ++chain) {
    const engine::Vector3 start((chain % 10) * 8.0f, 1.0f + (chain % 3) * 0.5f, (chain / 10) * 3.0f);
    engine::Rigidbody* previous = nullptr;
    for (int link = 0; link < 16; ++link) {
      engine::GameObject* box = engine.CreateGameObject("Link");
      box->transform().SetPosition(start + engine::Vector3(link * 0.45f, 0, 0));
      box->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.4f, 0.2f, 0.2f));
      auto* body = box->AddComponent<engine::Rigidbody>();
      if (previous) {
        auto* joint = box->AddComponent<engine::ConfigurableJoint>();
        joint->SetConnectedBody(previous);
        joint->SetAnchor(engine::Vector3(-0.225f, 0, 0));
        joint->SetXMotion(ConfigurableJointMotion::Locked);
        joint->SetYMotion(ConfigurableJointMotion::Locked);
        joint->SetZMotion(ConfigurableJointMotion::Locked);
        joint->SetAngularXMotion(ConfigurableJointMotion::Limited);
        joint->SetAngularYMotion(ConfigurableJointMotion::Limited);
        joint->SetAngularZMotion(ConfigurableJointMotion::Limited);
        joint->SetLowAngularXLimit({-30, 0, 0});
        joint->SetHighAngularXLimit({30, 0, 0});
        joint->SetAngularYLimit({45, 0, 0});
        joint->SetAngularZLimit({45, 0, 0});
        joint->SetRotationDriveMode(engine::RotationDriveMode::Slerp);
        joint->SetSlerpDrive({50, 5, 1000});
      }
      previous = body;
    }
  }
  for (int i = 0; i < 5; ++i) engine.Step(0.02f);
  const int settleSteps = static_cast<int>(state.range(0));
  for (int i = 0; i < settleSteps; ++i) engine.Step(0.02f);
  for (auto _ : state) engine.Step(0.02f);
}

}  // namespace

// 0: falling and first impacts; 250 steps (5 s): the pile settled and mostly asleep.
BENCHMARK(BoxesSettling)->Arg(0)->Arg(250)->Unit(benchmark::kMillisecond)->Iterations(100);

// 0: falling and landing; 250 steps (5 s): the chains lie still, mostly asleep.
BENCHMARK(JointChains)->Arg(0)->Arg(250)->Unit(benchmark::kMillisecond)->Iterations(100);

BENCHMARK_MAIN();
