// One barrel going off among 100 crates and 20 ragdoll characters (body parts and the damage
// system fitted): the whole frame it goes off in (the blast's query and reactors, with its
// fireball and bang from the pools, then that frame's physics, puppets and animation with every
// body woken and thrown), the blast alone, and the same crowd's frame without a blast. Each iteration builds
// and settles a fresh yard untimed. The barrel is set off as a shot sets it off, by ending its
// health: its trigger marks it spent first, so its own blast cannot set it off a second time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/serialization/Template.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/combat/bodyparts/CharacterDamageSystem.h"
#include "game/characters/HealthContainer.h"
#include "game/effects/core/ThudraMaterial.h"
#include "game/entities/interactive/InteractableObject.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.02f;

struct Yard {
  Engine engine;
  AssetStore& store;
  bonebox::HealthContainer* barrel = nullptr;
  int ragdolls = 0;
  int crates = 0;

  explicit Yard(AssetStore& s) : store(s) {
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(400, 1, 400));
    const Template* character = store.Load<Template>("Entities/Characters/HumanoidCharacter");
    const Template* crate = store.Load<Template>("Entities/Props/WoodenCrate");
    const Template* explosive = store.Load<Template>("Entities/Props/ExplosiveBarrel");
    if (!character || !crate || !explosive) return;
    for (int i = 0; i < 20; ++i) {
      const float angle = static_cast<float>(i) * 6.2831853f / 20;
      const Vector3 at(std::sin(angle) * 3.5f, 0, std::cos(angle) * 3.5f);
      InstantiateOptions options;
      options.position = at;
      options.rotation = math::LookRotation(-at);
      GameObject* root = Instantiate(*character, options);
      auto* entity = root ? root->GetComponent<bonebox::InteractableObject>() : nullptr;
      auto* c = entity ? entity->GetInteractive<bonebox::RagdollCharacterController>() : nullptr;
      if (!c) continue;
      ++ragdolls;
    }
    // Crates on a 10 × 10 grid round the ring, 1.3 m apart.
    for (int x = 0; x < 10; ++x)
      for (int z = 0; z < 10; ++z) {
        InstantiateOptions options;
        options.position = Vector3(static_cast<float>(x) * 1.3f - 5.85f, 0.5f, static_cast<float>(z) * 1.3f + 5);
        if (Instantiate(*crate, options)) ++crates;
      }
    InstantiateOptions options;
    options.position = Vector3(0, 0.45f, 2.5f);
    GameObject* root = Instantiate(*explosive, options);
    barrel = root ? root->GetComponent<bonebox::HealthContainer>() : nullptr;
    // A blast far away first, so the pools of the fireball and the bang exist, as they do after
    // the first blast of a session.
    options.position = Vector3(200, 0.45f, 200);
    GameObject* far = Instantiate(*explosive, options);
    if (auto* warm = far ? far->GetComponent<bonebox::HealthContainer>() : nullptr) warm->EndHealth();
    for (int i = 0; i < 25; ++i) engine.Step(kFrame);  // settle
  }
  bool Ready() const { return barrel && ragdolls == 20 && crates == 100; }
};

AssetStore& Store() {
  static AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  return store;
}

void BM_BarrelBlastAmongCratesAndRagdolls(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto yard = std::make_unique<Yard>(Store());
    if (!yard->Ready()) {
      state.SkipWithError("the yard could not be set up");
      return;
    }
    state.ResumeTiming();
    yard->barrel->EndHealth();
    yard->engine.Step(kFrame);
    state.PauseTiming();
    yard.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BarrelBlastAmongCratesAndRagdolls)->Unit(benchmark::kMillisecond)->Iterations(5);

// The blast alone: its query, its contacts and every reactor, with no physics step after it.
void BM_BarrelBlastReactorsOnly(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto yard = std::make_unique<Yard>(Store());
    if (!yard->Ready()) {
      state.SkipWithError("the yard could not be set up");
      return;
    }
    state.ResumeTiming();
    yard->barrel->EndHealth();
    state.PauseTiming();
    yard.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BarrelBlastReactorsOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QuietFrameAmongCratesAndRagdolls(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto yard = std::make_unique<Yard>(Store());
    if (!yard->Ready()) {
      state.SkipWithError("the yard could not be set up");
      return;
    }
    state.ResumeTiming();
    yard->engine.Step(kFrame);
    state.PauseTiming();
    yard.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QuietFrameAmongCratesAndRagdolls)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
