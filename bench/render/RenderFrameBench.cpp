// Frame time of a demo-sized scene: 500 mesh renderers (lit cubes and spheres, some with an
// outline overlay), a plane, a shadowing sun, two point lights and 2,000 live particles.
// "Gl" runs under whatever SDL video driver is set (SDL_VIDEODRIVER=offscreen for CI) and waits
// for the GPU each frame; "Null" measures the CPU side alone.
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// The renderers and particle systems are handed the addresses of these materials, so the scene
// object has to stay in place while frames run. The three meshes are shared: all 500 props draw
// either the one cube or the one sphere.
struct DemoScene {
  Material ground{"lit", Color(0.4f, 0.6f, 0.3f, 1)};
  Material body{"lit", Color(0.8f, 0.3f, 0.2f, 1)};
  Material outline{"outline", Color::black};
  Material sparks{"particle", Color(1, 0.8f, 0.3f, 1)};
  std::shared_ptr<Mesh> cube = Primitives::Cube();
  std::shared_ptr<Mesh> sphere = Primitives::Sphere();
  std::shared_ptr<Mesh> plane = Primitives::Plane();

  // Fills the engine and then steps it, so the warm-up frames run here, before the timed loop of
  // either benchmark starts.
  void Build(Engine& engine) {
    auto* cam = engine.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 12, -30});
    cam->transform().LookAt(Vector3(0, 0, 5));
    cam->AddComponent<Camera>();
    auto* sun = engine.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->shadows = LightShadows::Hard;
    for (int i = 0; i < 2; ++i) {
      auto* lamp = engine.CreateGameObject("Lamp");
      lamp->transform().SetPosition({i * 10.0f - 5, 3, 0});
      auto* l = lamp->AddComponent<Light>();
      l->type = LightType::Point;
      l->range = 15;
    }
    auto* floor = engine.CreateGameObject("Floor");
    floor->transform().SetLocalScale({5, 1, 5});
    floor->AddComponent<MeshFilter>()->SetSharedMesh(plane);
    floor->AddComponent<MeshRenderer>()->SetSharedMaterial(&ground);
    // Props stand in two layers of 25 columns by 10 rows. The divisions are on integers: i = 260
    // gives column 10 (x = -4), layer 1 (y = 1.5) and row 0 (z = 0).
    for (int i = 0; i < 500; ++i) {
      auto* go = engine.CreateGameObject("Prop");
      go->transform().SetPosition({(i % 25) * 1.6f - 20, 0.5f + (i / 250), (i / 25 % 10) * 1.6f});
      go->AddComponent<MeshFilter>()->SetSharedMesh(i % 2 ? cube : sphere);
      auto* r = go->AddComponent<MeshRenderer>();
      // Every tenth prop gets a second material, 50 in all. Those indices are even, so the
      // outlined props are all spheres.
      if (i % 10 == 0) r->SetSharedMaterials({&body, &outline});
      else r->SetSharedMaterial(&body);
    }
    for (int i = 0; i < 4; ++i) {
      auto* go = engine.CreateGameObject("Fountain");
      go->transform().SetPosition({i * 8.0f - 12, 0, 5});
      go->transform().SetEulerAngles({-90, 0, 0});
      auto* ps = go->AddComponent<ParticleSystem>();
      ps->material = &sparks;
      // The 150 warm-up steps at the end of Build last 2.5 s, longer than this lifetime, so timing
      // starts once old particles expire as new ones appear.
      ps->startLifetime = 2;
      ps->rateOverTime = 250;  // 250 per second for 2 s: 500 alive per fountain
      ps->startSize = 0.15f;
      ps->gravityModifier = 0.3f;
      ps->maxParticles = 500;
    }
    // Let the fountains fill up.
    for (int i = 0; i < 150; ++i) engine.Step(1.0f / 60.0f);
  }
};

// Nothing calls the renderer directly: it is attached to the engine, and each Step draws a frame
// through it. The counter therefore describes the last frame only.
void BM_FrameNull(benchmark::State& state) {
  Engine engine;
  Renderer renderer(engine, std::make_unique<NullRenderBackend>());
  DemoScene scene;
  scene.Build(engine);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["drawn"] = renderer.lastFrameStats().drawn;
}
BENCHMARK(BM_FrameNull)->Unit(benchmark::kMillisecond);

void BM_FrameGl(benchmark::State& state) {
  Result<std::unique_ptr<Window>> window = Window::Create("bench", 1280, 720, 0);
  if (!window) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  // The backend needs the window's GL context, so the window comes first. Either failure marks the
  // run as skipped and returns before the timed loop.
  Result<std::unique_ptr<GlRenderBackend>> backend = GlRenderBackend::Create();
  if (!backend) {
    state.SkipWithError(backend.error().c_str());
    return;
  }
  // Declared outside the block because it is reported after it. The block destroys the scene,
  // renderer and engine while the window still exists.
  int particles = 0;
  {
    Engine engine;
    Renderer renderer(engine, std::move(backend.value()));
    DemoScene scene;
    scene.Build(engine);
    for (auto _ : state) {
      engine.Step(1.0f / 60.0f);
      glFinish();  // count the GPU's work, not just its queueing
    }
    for (ParticleSystem* ps : engine.FindObjectsOfType<ParticleSystem>()) particles += ps->particleCount();
    state.counters["drawn"] = renderer.lastFrameStats().drawn;
  }
  state.counters["particles"] = particles;
}
// Three seconds at least of measured time evens out frame-to-frame noise from the GPU and driver.
BENCHMARK(BM_FrameGl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
