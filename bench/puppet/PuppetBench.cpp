// 100 humanoids from the committed template on a floor, per physics step: standing on the idle pose
// and lying after a fall, each next to the same 100×16 bodies and joints with the puppet switched
// off (the bodies dynamic, no pins, drives or balance): the physics-only baseline.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Template.h"

namespace {

using namespace engine;

constexpr int kCount = 100;

struct Crowd {
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  std::vector<PuppetMaster*> puppets;

  // `withPuppet` false: the puppet components go, the bodies stay dynamic and jointed.
  Crowd(bool withPuppet, bool lying) {
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(200, 1, 200));
    const Template* source = store.Load<Template>("Characters/Humanoid/Humanoid");
    for (int i = 0; i < kCount; ++i) {
      InstantiateOptions options;
      options.position = Vector3((i % 10) * 2.0f, 0, (i / 10) * 2.0f);
      GameObject* root = Instantiate(*source, options);
      auto* puppet = root->GetComponentInChildren<PuppetMaster>();
      puppets.push_back(puppet);
      if (lying) puppet->FindBehaviour<BehaviourPuppet>()->canGetUp = false;
    }
    Steps(25);
    if (lying)
      for (PuppetMaster* p : puppets) p->FindBehaviour<BehaviourPuppet>()->Unpin();
    if (!withPuppet)
      for (PuppetMaster* p : puppets) {
        for (const Muscle& m : p->muscles()) m.body()->SetIsKinematic(false);
        p->SetEnabled(false);  // no pins, drives, balance or write-back
      }
    Steps(lying ? 400 : 50);  // lie down and settle
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(engine.time().fixedDeltaTime);
  }
};

void Run(benchmark::State& state, bool withPuppet, bool lying) {
  Crowd crowd(withPuppet, lying);
  for (auto _ : state) crowd.Steps(1);
  int awake = 0;
  for (PuppetMaster* p : crowd.puppets)
    for (const Muscle& m : p->muscles()) awake += !m.body()->IsSleeping();
  state.counters["awakeBodies"] = awake;
}

void Standing(benchmark::State& s) { Run(s, true, false); }
void StandingBodiesOnly(benchmark::State& s) { Run(s, false, false); }
void Lying(benchmark::State& s) { Run(s, true, true); }
void LyingBodiesOnly(benchmark::State& s) { Run(s, false, true); }

BENCHMARK(Standing)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(StandingBodiesOnly)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(Lying)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(LyingBodiesOnly)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
