// The shipped cars: the cost of one crash dent on a police car (the record applied to its panels,
// parts and colliders, then the meshes and colliders rebuilt), and of ten sedans driving with
// their engines, wheels and deformers for one 50 Hz frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/deformation/VehicleDeformer.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.02f;

struct CarPark {
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};

  CarPark() {
    GameObject* floor = engine.CreateGameObject("Floor");
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(2000, 1, 2000));
  }
  GameObject* Spawn(const std::string& name, const Vector3& at) {
    const Template* source = store.Load<Template>("Entities/Vehicles/" + name);
    if (!source) return nullptr;
    InstantiateOptions options;
    options.position = at;
    return Instantiate(*source, options);
  }
};

void BM_OneDent(benchmark::State& state) {
  CarPark park;
  GameObject* car = nullptr;
  bonebox::VehicleDeformer* deformer = nullptr;
  // A fresh car every 50 dents, so the panels stay the shape of a car that crashed a few times.
  auto fresh = [&] {
    if (car) park.engine.Destroy(car);
    car = park.Spawn("PoliceCar", Vector3(0, 0.3f, 0));
    park.engine.Step(kFrame);
    deformer = car ? car->GetComponent<bonebox::VehicleDeformer>() : nullptr;
  };
  fresh();
  if (!deformer) {
    state.SkipWithError("no police car");
    return;
  }
  int dents = 0;
  for (auto _ : state) {
    if (++dents % 50 == 0) {
      state.PauseTiming();
      fresh();
      state.ResumeTiming();
    }
    bonebox::DamageData dent;
    dent.DamagePoint = car->transform().TransformPoint(Vector3(0.3f, 0.7f, 2.3f));
    dent.DamageForce = car->transform().TransformDirection(Vector3(0, 0, -12));
    dent.SurfaceNormal = car->transform().TransformDirection(Vector3(0, 0, -1));
    deformer->AddDamageToQueue(dent);
    deformer->ChecDamageQueue();
  }
}
BENCHMARK(BM_OneDent)->Unit(benchmark::kMicrosecond);

void BM_TenCarsDriving(benchmark::State& state) {
  CarPark park;
  std::vector<bonebox::Vehicle*> cars;
  for (int i = 0; i < 10; ++i)
    if (GameObject* car = park.Spawn("Sedan", Vector3(6.0f * static_cast<float>(i), 0.3f, 0)))
      cars.push_back(car->GetComponent<bonebox::InteractableObject>()->GetInteractive<bonebox::Vehicle>());
  for (int i = 0; i < 50; ++i) park.engine.Step(kFrame);
  float steer = 0.3f;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 200 == 0) steer = -steer;  // round and round, never far
    for (bonebox::Vehicle* vehicle : cars) vehicle->Move(Vector2(steer, 0.6f));
    park.engine.Step(kFrame);
  }
}
BENCHMARK(BM_TenCarsDriving)->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
