// Step cost of a settling pile: 1,000 boxes dropped in a 10 x 10 x 10 grid onto a floor, stepped
// at 50 Hz with sleeping on. Each iteration is one engine frame holding exactly one physics step.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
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

}  // namespace

// 0: falling and first impacts; 250 steps (5 s): the pile settled and mostly asleep.
BENCHMARK(BoxesSettling)->Arg(0)->Arg(250)->Unit(benchmark::kMillisecond)->Iterations(100);

BENCHMARK_MAIN();
