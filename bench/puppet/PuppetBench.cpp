// 100 humanoids from the committed template on a floor, per physics step (each iteration is one
// frame holding exactly one step): standing on the idle pose and lying after a fall, each next to
// a baseline of the same 100×16 bodies and 100×15 joints without the puppet. Standing puppets
// follow their animation kinematically once nothing has touched them for the settle time
// (Standing); StandingPinned keeps them pinned and driven, as every standing puppet was before.
//
// What the baselines hold, so "with the puppet" against "without" compares the same work:
// - StandingBaseline: the same standing bodies, awake (as pinned bodies are), with the pelvis made
//   kinematic where the puppet left it and the 15 joints keeping the drives (spring, damper,
//   target) the puppet last gave them: the same solver rows, held by plain joint targets.
// - LyingBaseline: the same fall; the puppet is switched off one step after losing its balance,
//   so the joints keep the unpinned drives. The bodies settle and sleep on their own.
// The animators run in every case (they are not the puppet's cost). Counters, in ms per step:
// puppetMs is the puppet's own work (pins, drives, behaviours, reading targets, write-back and
// restoring the bones), timed around its phase callbacks; physicsMs the physics world's pre-step,
// Bullet's step and the post-step with contact dispatch; animationMs the animators and IK.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ik/IKComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetCore.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Template.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kCount = 100;

// Sums the wall time between pairs of phase callbacks placed around other callbacks' orders.
class PhaseTimer {
 public:
  double puppet = 0, physics = 0, animation = 0;

  void Install(Engine& engine) {
    // The puppet: pre-step, bone restore, target reading and write-back.
    Around(engine, FramePhase::PhysicsPreStep, PuppetCore::kPreStepOrder - 1, PuppetCore::kPreStepOrder + 1, puppet);
    Around(engine, FramePhase::Animation, PuppetCore::kRestoreOrder - 1, PuppetCore::kRestoreOrder + 1, puppet);
    Around(engine, FramePhase::PostAnimation, PuppetCore::kReadOrder - 1, PuppetCore::kReadOrder + 1, puppet);
    // The physics world and the animation system run at order 0 in their phases.
    Around(engine, FramePhase::PhysicsPreStep, -1, 1, physics);
    Around(engine, FramePhase::PhysicsSimulate, -1, 1, physics);
    Around(engine, FramePhase::PhysicsPostStep, -1, 1, physics);
    Around(engine, FramePhase::Animation, -1, 1, animation);
    // The animators' IK and the IK solvers.
    Around(engine, FramePhase::PostAnimation, -1, IKComponent::kSolvePhaseOrder + 1, animation);
  }
  void Reset() { puppet = physics = animation = 0; }

 private:
  void Around(Engine& engine, FramePhase phase, int before, int after, double& sum) {
    Clock::time_point* start = &_starts.emplace_back();
    engine.AddPhaseCallback(phase, [start] { *start = Clock::now(); }, before);
    engine.AddPhaseCallback(phase, [start, &sum] { sum += std::chrono::duration<double>(Clock::now() - *start).count(); },
                            after);
  }
  std::deque<Clock::time_point> _starts;  // stable addresses for the callbacks
};

enum class Pose { Standing, StandingPinned, Lying };

struct Crowd {
  PhaseTimer timer;  // before the engine, whose callbacks point into it
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  std::vector<PuppetMaster*> puppets;

  Crowd(bool withPuppet, Pose pose) {
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(200, 1, 200));
    const Template* source = store.Load<Template>("Characters/Humanoid/Humanoid");
    for (int i = 0; i < kCount; ++i) {
      InstantiateOptions options;
      options.position = Vector3((i % 10) * 2.0f, 0, (i / 10) * 2.0f);
      GameObject* root = Instantiate(*source, options);
      auto* puppet = root->GetComponentInChildren<PuppetMaster>();
      puppets.push_back(puppet);
      if (pose == Pose::StandingPinned) puppet->SetKinematicWhenUntouched(false);
      if (pose == Pose::Lying) puppet->FindBehaviour<BehaviourPuppet>()->canGetUp = false;
    }
    Steps(25);  // stand on the idle pose
    if (pose == Pose::Lying) {
      for (PuppetMaster* p : puppets) p->FindBehaviour<BehaviourPuppet>()->Unpin();
      Steps(1);  // the joints take the unpinned drives
    }
    if (!withPuppet)
      for (PuppetMaster* p : puppets) {
        p->SetEnabled(false);  // no pins, behaviours, target reading or write-back; the drives stay
        if (pose != Pose::Lying) {
          p->GetMuscle(0)->body()->SetIsKinematic(true);
          for (const Muscle& m : p->muscles()) m.body()->SetSleepThreshold(0);
        }
      }
    Steps(pose == Pose::Lying ? 400 : 50);  // lie down and settle, or stand on
    timer.Install(engine);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(engine.time().fixedDeltaTime);
  }
  int Untouched() const {
    int n = 0;
    for (PuppetMaster* p : puppets) n += p->untouched();
    return n;
  }
  int AwakeBodies() const {
    int awake = 0;
    for (PuppetMaster* p : puppets)
      for (const Muscle& m : p->muscles()) awake += !m.body()->isKinematic() && !m.body()->IsSleeping();
    return awake;
  }
};

void Run(benchmark::State& state, bool withPuppet, Pose pose) {
  Crowd crowd(withPuppet, pose);
  crowd.timer.Reset();
  for (auto _ : state) crowd.Steps(1);
  const double perStepMs = 1000.0 / static_cast<double>(state.iterations());
  state.counters["puppetMs"] = crowd.timer.puppet * perStepMs;
  state.counters["physicsMs"] = crowd.timer.physics * perStepMs;
  state.counters["animationMs"] = crowd.timer.animation * perStepMs;
  state.counters["awakeBodies"] = crowd.AwakeBodies();
  state.counters["untouched"] = crowd.Untouched();
}

void Standing(benchmark::State& s) { Run(s, true, Pose::Standing); }
void StandingPinned(benchmark::State& s) { Run(s, true, Pose::StandingPinned); }
void StandingBaseline(benchmark::State& s) { Run(s, false, Pose::Standing); }
void Lying(benchmark::State& s) { Run(s, true, Pose::Lying); }
void LyingBaseline(benchmark::State& s) { Run(s, false, Pose::Lying); }

BENCHMARK(Standing)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(StandingPinned)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(StandingBaseline)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(Lying)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(LyingBaseline)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
