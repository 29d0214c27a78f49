// Costs that players feel at the engine core: spawning from a template, and a frame over many
// ticking components.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"

namespace {

class Spinner : public engine::Component {
 public:
  float speed = 90;
  float angle = 0;
  void Update() override { angle += speed * engine::Time::deltaTime(); }
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("speed", &Spinner::speed);
  }
};

class Idle : public engine::Component {};

const char* kProp = R"({
  "name": "Prop", "position": [0, 1, 0],
  "components": [{"$type": "bench.Spinner", "speed": 45}],
  "children": [
    {"name": "Body", "components": [{"$type": "bench.Spinner"}]},
    {"name": "Lid", "position": [0, 0.5, 0], "components": [{"$type": "bench.Idle"}]}
  ]
})";

void InstantiateFromTemplate(benchmark::State& state) {
  engine::Engine engine;
  auto tpl = engine::Template::FromText(kProp, "Prop.json", {});
  if (!tpl) {
    state.SkipWithError(tpl.error().c_str());
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) engine::Instantiate(**tpl);
    state.PauseTiming();
    for (auto* root : engine.activeScene()->GetRootGameObjects()) engine.Destroy(root);
    engine.Step(0.0f);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(InstantiateFromTemplate)->Unit(benchmark::kMillisecond);

void FrameOver10000Components(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 5000; ++i) {
    engine::GameObject* o = engine.CreateGameObject("o");
    o->AddComponent<Spinner>();
    o->AddComponent<Idle>();  // idle components leave the tick lists after their first call
  }
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(FrameOver10000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

ENGINE_REGISTER_COMPONENT(Spinner, "bench.Spinner")
ENGINE_REGISTER_COMPONENT(Idle, "bench.Idle")

BENCHMARK_MAIN();
