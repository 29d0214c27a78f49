// What the collision effects cost per contact: 500 boxes sliding on a floor, each with a hit and a
// slide-and-roll trigger and a material that plays a sound and particles. The whole physics step
// is measured with and without the effects; the difference divided by the contacts processed is
// the figure. A second benchmark feeds one trigger a prepared report, the library alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/core/ThudraMaterial.h"
#include "game/effects/core/ThudraObjectRigidbody.h"
#include "game/effects/interactions/ThudraAudioInteraction.h"
#include "game/effects/interactions/ThudraAudioSource.h"
#include "game/effects/interactions/ThudraParticleInteraction.h"
#include "game/effects/interactions/ThudraParticles.h"
#include "game/effects/triggers/ThudraCollisionTriggers3D.h"

namespace {

using namespace bonebox;

// Builds the same 500-box scene with or without effects. Members are destroyed in reverse order,
// so engine goes before assets, and the objects that point at the material are gone before it is
// freed.
struct Scene {
  std::vector<std::unique_ptr<engine::Asset>> assets;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  std::vector<engine::Rigidbody*> bodies;
  long contacts = 0;

  explicit Scene(bool effects) {
    ThudraMaterial* material = effects ? MakeMaterial() : nullptr;
    engine::GameObject* floor = engine->CreateGameObject("Floor");
    // Centre at -0.5 and height 1 put the floor's top at y = 0.
    floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200, 1, 200));
    if (effects) floor->AddComponent<ThudraObjectSingleMaterial>()->SetMaterial(material);
    for (int i = 0; i < 500; ++i) {
      engine::GameObject* box = engine->CreateGameObject("Box");
      // 25 columns by 20 rows, 2 apart: box 0 starts at x -25, z -20 and box 499 at x 23, z 18.
      box->transform().SetPosition(engine::Vector3((i % 25) * 2.0f - 25, 0.5f, (i / 25) * 2.0f - 20));
      box->AddComponent<engine::BoxCollider>();
      auto* body = box->AddComponent<engine::Rigidbody>();
      body->SetSleepThreshold(0);  // keep every box touching and reported
      bodies.push_back(body);
      // The plain variant stops here, with the same collider, body and sleep setting, so the two
      // step benchmarks differ only in the effect components.
      if (!effects) continue;
      box->AddComponent<ThudraObjectRigidbody>()->SetMaterial(material);
      box->AddComponent<ThudraCollisionTrigger3D>();
      auto* slide = box->AddComponent<ThudraSlideAndRollTrigger3D>();
      // The handler captures this, so the Scene has to stay at one address while its boxes exist.
      slide->OnTriggered.Subscribe([this](const InteractionData&, IThudraObject*) { ++contacts; });
    }
    for (int i = 0; i < 30; ++i) Step();  // settle
    // Drops what was counted while settling, so the counter covers only steps taken after
    // construction.
    contacts = 0;
  }

  // Returns a borrowed pointer; assets keeps the material and both interactions alive. It needs
  // the engine, which is ready because members are initialised before the constructor's body runs.
  ThudraMaterial* MakeMaterial() {
    engine::GameObject* source = engine->CreateGameObject("Source");
    // Switched off before the components are added, so the template object is already inactive
    // when they arrive.
    source->SetActive(false);
    source->AddComponent<engine::AudioSource>()->playOnAwake = false;
    source->AddComponent<ThudraAudioSource>();
    engine::GameObject* dust = engine->CreateGameObject("Dust");
    dust->SetActive(false);
    auto* system = dust->AddComponent<engine::ParticleSystem>();
    system->loop = true;
    system->playOnAwake = false;
    system->rateOverTime = 20;
    dust->AddComponent<ThudraParticles>();
    auto sound = std::make_unique<ThudraAudioInteraction>();
    sound->SetAudioSourceTemplate(source);
    // The 1.5 sliding speed that Step sets lies inside 0.5 to 9, and above the particles' minimum
    // of 0.5 below.
    sound->SetVelocityRange(Range(0.5f, 9));
    // Zero-filled samples made in memory, so the benchmark reads no sound files.
    sound->SetCollisionAudioClips({std::make_shared<engine::AudioClip>("hit", std::vector<int16_t>(2000), 1, 8000)});
    sound->SetSlideAudioClip(std::make_shared<engine::AudioClip>("slide", std::vector<int16_t>(16000), 1, 8000));
    auto particles = std::make_unique<ThudraParticleInteraction>();
    particles->SetParticlePrefab(dust);
    particles->SetEmitOnSlide(true);
    particles->SetIsParticleLooped(true);
    particles->SetMinimumVelocity(0.5f);
    auto material = std::make_unique<ThudraMaterial>();
    ThudraMaterialInteractionSet set;
    // -1 sets every bit, so the fallback mask of 1 set below overlaps this filter.
    set.IncludeTagsFilter().TagMask = ThudraTagMask(-1);
    // The set takes raw pointers. Moving the unique_ptrs into assets later leaves the objects
    // where they are, so these stay valid.
    set.AddInteraction(sound.get());
    set.AddInteraction(particles.get());
    material->AddInteractionSet(std::move(set));
    material->SetFallbackTagMask(ThudraTagMask(1));
    // Taken before the move below, which leaves material null.
    ThudraMaterial* raw = material.get();
    assets.push_back(std::move(sound));
    assets.push_back(std::move(particles));
    assets.push_back(std::move(material));
    return raw;
  }

  // Even boxes go to -x and odd ones to +x. The vertical velocity is kept so that gravity and the
  // floor's push still act; at 1.5, a step of 0.02 covers 0.03.
  void Step() {
    // Keep them sliding, so every contact is a slide that the manager renews.
    for (size_t i = 0; i < bodies.size(); ++i)
      bodies[i]->SetVelocity(engine::Vector3(i % 2 ? 1.5f : -1.5f, bodies[i]->velocity().y, 0));
    engine->Step(0.02f);
  }
};

void BM_PhysicsStep500BodiesWithEffects(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) scene.Step();
  // Each run builds its own Scene, so both numbers belong to the same run: 50000 contacts over 100
  // iterations give 500 per step.
  state.counters["contacts/step"] = benchmark::Counter(static_cast<double>(scene.contacts) / state.iterations());
}
BENCHMARK(BM_PhysicsStep500BodiesWithEffects)->Unit(benchmark::kMillisecond);

// Reports no contact counter, since no trigger is attached here to count any.
void BM_PhysicsStep500BodiesWithoutEffects(benchmark::State& state) {
  Scene scene(false);
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_PhysicsStep500BodiesWithoutEffects)->Unit(benchmark::kMillisecond);

// One prepared report of one contact fed to a slide trigger: the library's own cost per contact.
void BM_SlideContactProcessed(benchmark::State& state) {
  // The full scene supplies a box and floor that are already set up and settled; building it is
  // outside the timed loop.
  Scene scene(true);
  engine::GameObject* box = &scene.bodies[0]->gameObject();
  auto* trigger = box->GetComponent<ThudraSlideAndRollTrigger3D>();
  engine::Collision report;
  report.thisCollider = box->GetComponent<engine::Collider>();
  engine::GameObject* floor = scene.engine->Find("Floor");
  report.collider = floor->GetComponent<engine::Collider>();
  report.gameObject = floor;
  // Filled once from the settled box. The loop does not step the engine, so each iteration hands
  // over this same report.
  report.contacts.push_back({box->transform().position(), engine::Vector3(0, 1, 0), report.thisCollider, report.collider, 0});
  for (auto _ : state) trigger->OnCollisionStay(report);
  // One contact per report, so items equal iterations.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SlideContactProcessed);

}  // namespace

BENCHMARK_MAIN();
