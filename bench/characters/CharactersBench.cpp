// 50 humanoids on a floor, per frame (each iteration is one 50 Hz frame holding one physics step),
// standing and walking, with and without the character layer:
// - Characters: the game's character entity (controller, locomotion capsule driven by root motion,
//   animation driver, animator facade, skins), walking through the controller's move input.
// - Rigs: the same rig (animator, IK pass and puppet) without the character layer, walking by the
//   animator's own root motion on the animated root, the way the engine's humanoid demo steers it.
// The whole frame is timed: animation, IK, puppet, physics and, for the characters, their code.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/serialization/Template.h"
#include "game/characters/ChangeSkin.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"

namespace {

using namespace engine;

constexpr int kCount = 50;
constexpr float kFrame = 0.02f;

struct Crowd {
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  std::vector<bonebox::RagdollCharacterController*> characters;
  std::vector<Animator*> rigs;

  Crowd(bool withCharacterLayer, bool walking) {
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(400, 1, 400));
    const char* address = withCharacterLayer ? "Entities/Characters/HumanoidCharacter" : "Characters/Humanoid/Humanoid";
    const Template* source = store.Load<Template>(address);
    if (!source) return;
    for (int i = 0; i < kCount; ++i) {
      InstantiateOptions options;
      options.position = Vector3(static_cast<float>(i % 10) * 2.0f - 9.0f, 0, static_cast<float>(i / 10) * 3.0f);
      GameObject* root = Instantiate(*source, options);
      if (!root) continue;
      if (withCharacterLayer) {
        auto* entity = root->GetComponent<bonebox::InteractableObject>();
        auto* character = entity ? entity->GetInteractive<bonebox::RagdollCharacterController>() : nullptr;
        if (!character) continue;
        if (auto* changer = root->GetComponentInChildren<bonebox::ChangeSkin>(true))
          changer->SetSkinByNumber(static_cast<bonebox::SkinID>(i % 25));
        characters.push_back(character);
      } else if (auto* animator = root->GetComponentInChildren<Animator>()) {
        rigs.push_back(animator);
      }
    }
    for (int i = 0; i < 25; ++i) engine.Step(kFrame);  // settle
    if (walking) {
      for (auto* c : characters) c->Move(Vector2(0, 1));
      for (auto* a : rigs) a->SetFloat("Forward", 1);
    }
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);  // into the gait
  }
};

void Run(benchmark::State& state, bool withCharacterLayer, bool walking) {
  Crowd crowd(withCharacterLayer, walking);
  if (crowd.characters.size() + crowd.rigs.size() != static_cast<size_t>(kCount)) {
    state.SkipWithError("the humanoids could not be made");
    return;
  }
  // The floor is 400 m across: walkers stay on it for far longer than a run lasts.
  for (auto _ : state) crowd.engine.Step(kFrame);
  int balanced = 0;
  for (auto* c : crowd.characters) balanced += c->IsBalanced() ? 1 : 0;
  if (withCharacterLayer) state.counters["balanced"] = balanced;
  int asleep = 0;
  for (auto* c : crowd.characters) asleep += c->Driver() && c->Driver()->IsSleeping() ? 1 : 0;
  if (withCharacterLayer) state.counters["capsulesAsleep"] = asleep;
}

void BM_CharactersStanding(benchmark::State& state) { Run(state, true, false); }
void BM_RigsStanding(benchmark::State& state) { Run(state, false, false); }
void BM_CharactersWalking(benchmark::State& state) { Run(state, true, true); }
void BM_RigsWalking(benchmark::State& state) { Run(state, false, true); }

BENCHMARK(BM_CharactersStanding)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RigsStanding)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_CharactersWalking)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RigsWalking)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
