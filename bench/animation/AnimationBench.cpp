// 100 animators, each on a 20-bone chain with a two-state base layer (a cross-fade running half
// the time) and a masked additive layer: the cost of one animation frame (sampling, blending,
// writing transforms, events, root motion) for a crowd.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

constexpr int kAnimators = 100;
constexpr int kBones = 20;

// Builds a looping clip that moves every bone alike, with five keys at quarters of the length. The
// k % 2 factor makes the keys alternate, and the first and last match, so the loop has no jump:
// for angle 20 and length 1, the first Euler angle runs 0, 20, 0, 20, 0 while the third stays at
// 10.
std::unique_ptr<AnimationClip> MakeClip(float angle, float length) {
  auto clip = std::make_unique<AnimationClip>();
  clip->SetLength(length);
  clip->SetLoop(true);
  for (int b = 0; b < kBones; ++b) {
    BoneTrack t;
    t.bone = "Bone" + std::to_string(b);
    t.interpolation = Interpolation::Hermite;
    for (int k = 0; k <= 4; ++k) {
      const float time = length * k / 4;
      t.rotation.push_back({time, EulerToQuaternion({angle * (k % 2), 0, angle * 0.5f})});
      t.position.push_back({time, Vector3(0, 0.1f, 0.01f * (k % 2))});
    }
    clip->mutableTracks().push_back(t);
  }
  clip->mutableEvents().push_back({0.5f * length, "ID_STEP"});
  // Comes after the tracks and events are filled in, since the clip is built in code.
  clip->OnLoaded();
  return clip;
}

void BM_AnimatorsFrame(benchmark::State& state) {
  // These own the clips that the states point to, so they are declared before the controller and
  // engine and destroyed after them.
  auto walk = MakeClip(20, 1.0f), run = MakeClip(35, 0.7f), lean = MakeClip(10, 2.0f);
  AnimatorController controller;
  controller.mutableMasks().push_back({2, {}});
  // Masks Bone10 to Bone19, the far half of the chain; the entry's 2 matches upper.mask.
  for (int b = kBones / 2; b < kBones; ++b) controller.mutableMasks()[0].bones.push_back("Bone" + std::to_string(b));
  AnimatorLayer base;
  base.name = "Base";
  for (auto [name, clip] : {std::pair{"Walk", walk.get()}, std::pair{"Run", run.get()}}) {
    AnimatorState s;
    s.name = name;
    s.clip = AssetRef<AnimationClip>(clip, name);
    base.states.push_back(std::move(s));
  }
  AnimatorLayer upper;
  upper.name = "Upper";
  upper.blending = LayerBlending::Additive;
  upper.mask = 2;
  upper.weight = 0.5f;
  AnimatorState s;
  s.name = "Lean";
  s.clip = AssetRef<AnimationClip>(lean.get(), "Lean");
  upper.states.push_back(std::move(s));
  controller.mutableLayers().push_back(std::move(base));
  controller.mutableLayers().push_back(std::move(upper));
  controller.OnLoaded();

  Engine engine;
  std::vector<Animator*> animators;
  for (int i = 0; i < kAnimators; ++i) {
    GameObject* root = engine.CreateGameObject("Character");
    Transform* parent = &root->transform();
    // Each bone is the child of the one before, and the names must match those in the clip tracks.
    for (int b = 0; b < kBones; ++b) parent = &engine.CreateGameObject("Bone" + std::to_string(b), parent)->transform();
    auto* animator = root->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(&controller);
    animators.push_back(animator);
  }
  int frame = 0;
  for (auto _ : state) {
    // At 60 frames a second a fade starts every 0.5 s and lasts 0.25 s: to Run on frames 0 and 60,
    // to Walk on 30 and 90.
    if (frame % 30 == 0)
      for (Animator* a : animators) a->CrossFadeInFixedTime(frame % 60 == 0 ? "Run" : "Walk", 0.25f);
    // Evaluate is called directly, with no engine step, so physics stays out of the measurement.
    for (Animator* a : animators) a->Evaluate(1.0f / 60.0f);
    ++frame;
  }
}

}  // namespace

BENCHMARK(BM_AnimatorsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
