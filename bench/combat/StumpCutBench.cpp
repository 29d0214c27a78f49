// The cost of a cut on the shipped humanoid, stumps included: its stumps are copied from the
// character's pieces in the very call that takes the limb off, so this is the hitch a player's
// frame takes. One fresh character per cut (spawned, fitted and settled untimed); only the detach
// call is timed: the arm (one stump), and the pelvis (the upper body, its entrails, both legs and
// the two arms it may lose later).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/serialization/Template.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/gore/HumanoidGore.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.02f;

void TimeCuts(benchmark::State& state, int muscle) {
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  GameObject* ground = engine.CreateGameObject("Ground");
  ground->transform().SetPosition(Vector3(0, -0.5f, 0));
  ground->AddComponent<BoxCollider>()->SetSize(Vector3(100, 1, 100));
  const Template* character = store.Load<Template>("Entities/Characters/HumanoidCharacter");
  if (!character) {
    state.SkipWithError("no humanoid template");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* root = Instantiate(*character);
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    auto* gore = root ? root->GetComponent<bonebox::HumanoidGore>() : nullptr;
    const bonebox::GoreKit* kit = gore ? &gore->Fit() : nullptr;
    if (!kit || kit->parts.size() <= static_cast<size_t>(muscle)) {
      state.SkipWithError("the humanoid has no gore kit");
      return;
    }
    bonebox::HumanBodyPart* part = kit->parts[static_cast<size_t>(muscle)];
    state.ResumeTiming();
    part->Detach(bonebox::DetachType::Cut);
    state.PauseTiming();
    engine.Destroy(root);
    engine.Step(kFrame);
    state.ResumeTiming();
  }
}

void BM_CutAnArm(benchmark::State& state) { TimeCuts(state, 9); }
BENCHMARK(BM_CutAnArm)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CutThePelvis(benchmark::State& state) { TimeCuts(state, 0); }
BENCHMARK(BM_CutThePelvis)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
