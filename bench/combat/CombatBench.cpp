// 20 shooters firing the shipped automatic rifle at 20 ragdoll characters (body parts, flesh and
// the damage system on the template), one shot per gun per 50 Hz frame. Only the weapons' own work is
// timed: the casts, the reactors (push, damage, relax) and the hit effects (particles, decals,
// sounds from the pools) with the muzzle flash; the frame's physics, animation and puppets run
// untimed between iterations.
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Template.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/combat/bodyparts/CharacterDamageSystem.h"
#include "game/combat/firearms/Firearm.h"
#include "game/entities/interactive/InteractableObject.h"

namespace {

using namespace engine;

constexpr int kPairs = 20;
constexpr float kFrame = 0.02f;

struct Range {
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  std::vector<bonebox::RagdollCharacterController*> targets;
  std::vector<bonebox::Firearm*> guns;
  std::vector<Vector3> muzzles;
  int reached = 0;

  Range() {
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(400, 1, 400));
    const Template* character = store.Load<Template>("Entities/Characters/HumanoidCharacter");
    const Template* rifle = store.Load<Template>("Entities/Weapons/Rifle");
    if (!character || !rifle) return;
    for (int i = 0; i < kPairs; ++i) {
      const Vector3 at(static_cast<float>(i) * 2.0f - 19.0f, 0, 6);
      InstantiateOptions options;
      options.position = at;
      options.rotation = math::LookRotation(Vector3(0, 0, -1));
      GameObject* root = Instantiate(*character, options);
      auto* entity = root ? root->GetComponent<bonebox::InteractableObject>() : nullptr;
      auto* target = entity ? entity->GetInteractive<bonebox::RagdollCharacterController>() : nullptr;
      if (!target) continue;
      targets.push_back(target);
      GameObject* gun = Instantiate(*rifle);
      gun->GetComponent<Rigidbody>()->SetIsKinematic(true);
      gun->transform().SetPosition(Vector3(at.x, 1.3f, 0));
      auto* gunEntity = gun->GetComponent<bonebox::InteractableObject>();
      guns.push_back(gunEntity->GetInteractive<bonebox::Firearm>());
      muzzles.push_back(Vector3(at.x, 1.3f, 0.7f));
    }
    for (int i = 0; i < 25; ++i) engine.Step(kFrame);  // settle
  }

  // One volley; the health is topped up so the targets keep taking the full reactor list.
  void Volley() {
    for (size_t i = 0; i < guns.size(); ++i) {
      const Vector3 aim = glm::normalize(targets[i]->gameObject().transform().position() + Vector3(0, 1.2f, 0) - muzzles[i]);
      guns[i]->Shot(muzzles[i], aim);
    }
  }
};

void BM_TwentyRiflesAtTwentyRagdolls(benchmark::State& state) {
  Range range;
  if (range.guns.size() != static_cast<size_t>(kPairs)) {
    state.SkipWithError("the range could not be set up");
    return;
  }
  int reached = 0;
  for (auto& gun : range.guns)
    gun->Shoted.Subscribe([&](bonebox::ShotData shot) { reached += shot.ShotCollider ? 1 : 0; });
  for (auto _ : state) {
    range.Volley();
    state.PauseTiming();
    range.engine.Step(kFrame);
    for (auto* target : range.targets)
      if (auto* health = target->CharacterHealth()) health->Restore();
    state.ResumeTiming();
  }
  state.counters["shots_reached"] = benchmark::Counter(static_cast<double>(reached) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TwentyRiflesAtTwentyRagdolls)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
