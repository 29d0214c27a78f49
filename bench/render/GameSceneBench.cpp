// Frame time of the game's own scenes through OpenGL (run under SDL_VIDEODRIVER=offscreen for
// the software rasteriser), at the quality level the settings pick by default and at the
// highest: the humanoid row (five ragdoll humanoids on their errands) and a crowd of twenty of
// them with a hundred physics boxes falling among them. Each frame is split into the main
// thread's work (simulation, animation and recording the draw calls: "cpu_ms") and the wait for
// the rasteriser to finish it ("gpu_wait_ms").
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "app/runtime/demo/HumanoidRowDemo.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGameDefaultLevel = 0;  // what a fresh install's graphics settings pick

struct Crowd {
  Material boxMaterial{"lit", Color(0.7f, 0.5f, 0.3f, 1)};
  std::shared_ptr<Mesh> cube = Primitives::Cube();

  // Three more rows of five behind the scene's own, and a 10 x 10 grid of boxes dropped on them.
  void Build(Engine& engine) {
    for (int row = 1; row <= 3; ++row) {
      GameObject* extra = engine.CreateGameObject("Row " + std::to_string(row));
      extra->transform().SetPosition({0, 0, -2.0f * static_cast<float>(row)});
      auto* demo = extra->AddComponent<bonebox::app::HumanoidRowDemo>();
      demo->autoPushEvery = 3;
    }
    for (int i = 0; i < 100; ++i) {
      GameObject* box = engine.CreateGameObject("Box");
      box->transform().SetPosition({(i % 10) * 0.8f - 3.6f, 3.0f + (i / 10) * 0.6f, -(i / 10 % 5) * 1.2f});
      box->transform().SetLocalScale(Vector3(0.4f));
      box->AddComponent<MeshFilter>()->SetSharedMesh(cube);
      box->AddComponent<MeshRenderer>()->SetSharedMaterial(&boxMaterial);
      box->AddComponent<BoxCollider>();
      box->AddComponent<Rigidbody>();
    }
  }
};

void GameScene(benchmark::State& state, bool crowd) {
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  Result<std::unique_ptr<Window>> window = Window::Create("bench", 1280, 720, 0);
  if (!window) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  Result<std::unique_ptr<GlRenderBackend>> backend = GlRenderBackend::Create();
  if (!backend) {
    state.SkipWithError(backend.error().c_str());
    return;
  }
  int drawn = 0;
  double cpu = 0, wait = 0;
  {
    Engine engine;
    Renderer renderer(engine, std::move(backend.value()));
    AssetStore store(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content");
    SceneLoader scenes(engine, store, nullptr);
    Task<Scene*> loading = scenes.LoadSceneAsync("Scenes/HumanoidRow");
    engine.StepUntil([&] { return loading.IsCompleted(); }, 600);
    if (!loading.IsCompletedSuccessfully()) {
      state.SkipWithError(("the humanoid row did not load: " + loading.ErrorMessage()).c_str());
      return;
    }
    Crowd extras;
    if (crowd) extras.Build(engine);
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);  // everyone up and going, the boxes landed
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
      const auto start = Clock::now();
      engine.Step(kFrame);
      const auto recorded = Clock::now();
      glFinish();
      cpu += std::chrono::duration<double, std::milli>(recorded - start).count();
      wait += std::chrono::duration<double, std::milli>(Clock::now() - recorded).count();
    }
    drawn = renderer.lastFrameStats().drawn;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / frames;
  state.counters["gpu_wait_ms"] = wait / frames;
  state.counters["drawn"] = drawn;
  QualitySettings::Reset();
}

void BM_HumanoidRowGl(benchmark::State& state) { GameScene(state, false); }
void BM_CrowdAndPropsGl(benchmark::State& state) { GameScene(state, true); }
BENCHMARK(BM_HumanoidRowGl)->Arg(kGameDefaultLevel)->Arg(QualitySettings::kLevelCount - 1)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_CrowdAndPropsGl)->Arg(kGameDefaultLevel)->Arg(QualitySettings::kLevelCount - 1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace engine
