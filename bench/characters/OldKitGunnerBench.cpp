// 50 of the older kit's gunmen on a floor, per frame (one 50 Hz frame holding one physics step),
// the whole frame timed: their mind, the rigid-body walker's two ground casts and velocity, the
// light puppet under the kit's muscle groups, the animator and the footsteps. "Chasing" runs them
// at a target 26 to 38 m off (out of range: nobody fires); "Standing" has nothing for them to chase.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/serialization/Template.h"
#include "game/combat/enemy/EnemyGunner.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/InteractableObject.h"

namespace {

using namespace engine;

constexpr int kCount = 50;
constexpr float kFrame = 0.02f;

class StandInPlayer : public bonebox::IPlayer {
 public:
  Transform* Root() override { return nullptr; }
  void BindInteractable(bonebox::IInteractable* entity) override { bound = entity; }
  bonebox::IInteractable* BindedInteractable() const override { return bound; }
  bonebox::IInteractable* bound = nullptr;
};

struct Squad {
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  DiContainer container;
  StandInPlayer player;
  std::vector<bonebox::EnemyGunner*> gunners;

  explicit Squad(bool chasing) {
    container.Bind<bonebox::IPlayer>().FromInstance(&player);
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(400, 1, 400));
    const Template* source = store.Load<Template>("Entities/Characters/OldKitGunner");
    if (!source) return;
    InstantiateOptions options;
    options.container = &container;
    for (int i = 0; i < kCount; ++i) {
      options.position = Vector3(static_cast<float>(i % 10) * 2.0f - 9.0f, 0, static_cast<float>(i / 10) * 3.0f);
      // With a chase, the last gunman stands far off and is what the others run at.
      if (chasing && i == kCount - 1) options.position = Vector3(0, 0, 38);
      GameObject* root = Instantiate(*source, options);
      auto* entity = root ? root->GetComponent<bonebox::InteractableObject>() : nullptr;
      if (auto* gunner = entity ? entity->GetInteractive<bonebox::EnemyGunner>() : nullptr) gunners.push_back(gunner);
    }
    if (chasing && !gunners.empty()) player.BindInteractable(gunners.back()->Interactable());
    for (int i = 0; i < 25; ++i) engine.Step(kFrame);  // settle and set off
  }
};

void Run(benchmark::State& state, bool chasing) {
  Squad squad(chasing);
  if (squad.gunners.size() != static_cast<size_t>(kCount)) {
    state.SkipWithError("the gunmen could not be made");
    return;
  }
  for (auto _ : state) squad.engine.Step(kFrame);
  int heading = 0;
  for (auto* gunner : squad.gunners) heading += gunner->CurentTarget() ? 1 : 0;
  state.counters["chasing"] = heading;
}

void BM_OldKitGunnersChasing(benchmark::State& state) { Run(state, true); }
void BM_OldKitGunnersStanding(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_OldKitGunnersChasing)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_OldKitGunnersStanding)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
