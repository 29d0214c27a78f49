// Costs that players feel at the engine core: spawning from a template, a frame over many
// ticking components, and pose write-back into deep transform hierarchies.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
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

// A character-like hierarchy: 16 driven bones (parent listed first) carrying 94 passive transforms
// (fingers, attachments, mesh bones) so the subtree under the hips holds 110 transforms.
constexpr std::array<int, 16> kBoneParent = {-1, 0, 1, 2, 2, 4, 5, 2, 7, 8, 0, 10, 11, 0, 13, 14};
constexpr int kPassivePerBone = 6;
constexpr int kTransformsPerCharacter = 110;

std::vector<engine::Transform*> BuildCharacter(engine::Engine& engine, float x) {
  std::vector<engine::Transform*> bones;
  int created = 0;
  for (int parent : kBoneParent) {
    engine::Transform* under = parent < 0 ? nullptr : bones[static_cast<size_t>(parent)];
    engine::Transform* bone = &engine.CreateGameObject("bone", under)->transform();
    bone->SetLocalPosition({parent < 0 ? x : 0.0f, 0.2f, 0.0f});
    bones.push_back(bone);
    ++created;
  }
  for (engine::Transform* bone : bones)
    for (int i = 0; i < kPassivePerBone && created < kTransformsPerCharacter; ++i, ++created)
      engine.CreateGameObject("passive", bone)->transform().SetLocalPosition({0.01f * i, 0.05f, 0.0f});
  return bones;
}

// One frame of 100 characters: every driven bone is written (hips moved, the rest rotated), then
// all 16 world poses are read back, as a pose-matching controller does.
void PoseWriteBackOver100Characters(benchmark::State& state) {
  engine::Engine engine;
  std::vector<std::vector<engine::Transform*>> characters;
  for (int c = 0; c < 100; ++c) characters.push_back(BuildCharacter(engine, static_cast<float>(c)));
  float angle = 0;
  for (auto _ : state) {
    angle += 0.5f;
    const glm::quat bend = glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0));
    glm::vec3 sum(0.0f);
    for (const auto& bones : characters) {
      bones[0]->SetLocalPositionAndRotation(bones[0]->localPosition() + glm::vec3(0, 0, 0.001f), bend);
      for (size_t i = 1; i < bones.size(); ++i) bones[i]->SetLocalRotation(bend);
      for (engine::Transform* bone : bones) sum += bone->position() + glm::vec3(bone->rotation().x);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 100 * 16);
}
BENCHMARK(PoseWriteBackOver100Characters)->Unit(benchmark::kMicrosecond);

}  // namespace

ENGINE_REGISTER_COMPONENT(Spinner, "bench.Spinner")
ENGINE_REGISTER_COMPONENT(Idle, "bench.Idle")

BENCHMARK_MAIN();
