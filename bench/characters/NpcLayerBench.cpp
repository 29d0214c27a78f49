// The NPC layer: 20 NPCs in one location (8 soldiers, 8 zombies, 2 Skibidis, 2 chickens, all made
// by the entities factory from their catalogue records), per 50 Hz frame, with their behaviour
// graphs and senses running (they find each other, chase, brawl and shoot) against the same 20
// with graphs and senses switched off. The difference is what the NPC layer costs per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/sensors/RangeSensor.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/TargetCollector.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.02f;
constexpr const char* kSoldier = "f522398223046984f54c7784556700cf";
constexpr const char* kZombie = "c82e49e012df3f348820488655b59964";
constexpr const char* kSkibidi = "9d9b9bd75d4d2de9d1b4c3f7a618ee53";
constexpr const char* kChicken = "d42a087a4177fccd24d9e62106274821";

struct Location {
  Engine engine;
  AssetStore store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  bonebox::StaticDataService catalogue{store};
  bonebox::AssetProviderService assets{store};
  DiContainer container;
  bonebox::EntitiesFactory factory{container, assets, catalogue};
  std::vector<GameObject*> npcs;

  explicit Location(bool thinking) {
    catalogue.Load();
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(200, 1, 200));
    // Two lines facing each other 8 m apart: everyone sees someone to fight.
    for (int i = 0; i < 20; ++i) {
      const char* record = i < 8 ? kSoldier : i < 16 ? kZombie : i < 18 ? kSkibidi : kChicken;
      const bool character = i < 16;
      const Vector3 at(static_cast<float>(i % 8) * 2.5f - 9.0f, 0, i < 8 ? -4.0f : i < 16 ? 4.0f : 10.0f);
      auto task = character ? factory.CreateCharacter(record, at, Quaternion(1, 0, 0, 0), true)
                            : factory.CreateProp(record, at, Quaternion(1, 0, 0, 0), nullptr);
      engine.StepUntil([&] { return task.IsCompleted(); }, 120);
      if (task.IsCompletedSuccessfully()) npcs.push_back(&task.Result()->gameObject());
    }
    engine.Step(kFrame);  // the creatures' first frame wakes their brains
    if (!thinking) {
      for (GameObject* npc : npcs) {
        if (auto* brain = npc->GetComponentInChildren<BehaviourGraphOwner>(true)) brain->SetEnabled(false);
        if (auto* senses = npc->GetComponentInChildren<bonebox::TargetCollector>(true)) {
          senses->SetEnabled(false);
          if (auto* sensor = senses->gameObject().GetComponent<RangeSensor>()) sensor->SetEnabled(false);
        }
      }
    }
    for (int i = 0; i < 25; ++i) engine.Step(kFrame);  // settle, and into the fight
  }
};

void Run(benchmark::State& state, bool thinking) {
  Location location(thinking);
  if (location.npcs.size() != 20) {
    state.SkipWithError("the NPCs could not be made");
    return;
  }
  for (auto _ : state) location.engine.Step(kFrame);
  int running = 0;
  for (GameObject* npc : location.npcs)
    if (auto* brain = npc->GetComponentInChildren<BehaviourGraphOwner>(true)) running += brain->isRunning() ? 1 : 0;
  state.counters["graphs"] = running;
}

void BM_NpcsThinking(benchmark::State& state) { Run(state, true); }
void BM_NpcsBrainless(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_NpcsThinking)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_NpcsBrainless)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
