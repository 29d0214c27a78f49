/*
 * Owns the list of playing tweens and advances it from the engine's frame phases. Add appends to
 * the list, Run steps the tweens of one update mode and kills those that complete, and Compact
 * removes killed and nested entries. While _running is above zero nothing is removed, so indices
 * stay valid when a callback adds or kills tweens in the middle of a run. The bulk kill and
 * complete methods walk the same list and leave the removal to the end of the run if one is in
 * progress.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Before the forces and drives of a step, and before cameras follow what tweens moved.
constexpr int kFixedOrder = -100;
// Normal and Late tweens share the LateFrame phase, so only these two numbers decide which go
// first.
constexpr int kNormalOrder = -200;
constexpr int kLateOrder = -150;

}  // namespace

TweenManager& TweenManager::Of(Engine& engine) {
  // The handle goes null when the engine that owned the manager is gone, even if a new engine
  // is later built at the same address.
  static Engine* s_engine = nullptr;
  static Handle<TweenManager> s_manager;
  if (s_engine == &engine && s_manager) return *s_manager;
  GameObject* host = engine.CreateGameObject("[Tweens]");
  engine.DontDestroyOnLoad(host);
  s_engine = &engine;
  s_manager = host->AddComponent<TweenManager>();
  return *s_manager;
}

TweenManager& TweenManager::Current() { return Of(Engine::Current()); }

// Nothing is applied yet, so setters chained onto the result still take effect before the first
// step. The list and the returned handle share the core, so the handle can be queried even after
// the list has dropped it.
Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
  _tweens.push_back(core);
  return Tween(std::move(core));
}

void TweenManager::OnEnable() {
  Engine& engine = Engine::Current();
  // The lambdas capture this, so the ids are kept for OnDisable to remove them before the
  // component goes away.
  _phaseCallbacks = {
      engine.AddPhaseCallback(FramePhase::PhysicsPreStep,
                              [this, &engine] { Run(TweenUpdate::Fixed, engine.time().fixedDeltaTime); },
                              kFixedOrder),
      engine.AddPhaseCallback(FramePhase::LateFrame,
                              [this, &engine] {
                                Run(TweenUpdate::Normal, engine.time().deltaTime);
                                Run(TweenUpdate::Independent, engine.time().unscaledDeltaTime);
                              },
                              kNormalOrder),
      engine.AddPhaseCallback(FramePhase::LateFrame,
                              [this, &engine] { Run(TweenUpdate::Late, engine.time().deltaTime); },
                              kLateOrder),
  };
}

void TweenManager::OnDisable() {
  // Without a current engine there is nothing to unregister from, and only the ids are dropped.
  if (Engine* engine = Engine::TryCurrent())
    for (uint64_t id : _phaseCallbacks) engine->RemovePhaseCallback(id);
  _phaseCallbacks.clear();
}

void TweenManager::Run(TweenUpdate mode, float dt) {
  // Tweens added by a callback during this run wait for the next one.
  const size_t count = _tweens.size();
  // A count and not a flag, so that a run started from inside a callback does not compact the list
  // under the outer one.
  ++_running;
  for (size_t i = 0; i < count; ++i) {
    // A plain pointer is enough: a growing list moves the shared pointers but not the cores, and
    // no entry is removed during a run.
    detail::TweenCore* core = _tweens[i].get();
    if (core->killed || core->nested || core->paused || core->update != mode) continue;
    if (core->TargetGone()) {
      // Its callbacks would most likely reach for the object that is gone.
      core->Kill(false);
      continue;
    }
    core->Goto(core->elapsed + dt, true);
    // On-complete comes from Goto and on-kill from here, in that order. If a callback has already
    // killed the tween, this call returns at once.
    if (core->completed) core->Kill(true);
  }
  --_running;
  if (_running == 0) Compact();
}

void TweenManager::Compact() {
  std::erase_if(_tweens, [](const std::shared_ptr<detail::TweenCore>& t) { return t->killed || t->nested; });
}

int TweenManager::KillAll(const Object& target, bool complete) {
  int n = 0;
  for (size_t i = 0; i < _tweens.size(); ++i) {
    // Holds its own reference, since a callback raised by the kill may add tweens and make the
    // list reallocate.
    std::shared_ptr<detail::TweenCore> core = _tweens[i];
    // A nested tween is left to the sequence that drives it and is not counted.
    if (core->killed || core->nested || !core->IsTarget(target)) continue;
    Tween(core).Kill(complete);
    ++n;
  }
  if (_running == 0) Compact();
  return n;
}

int TweenManager::CompleteAll(const Object& target, bool withCallbacks) {
  int n = 0;
  for (size_t i = 0; i < _tweens.size(); ++i) {
    std::shared_ptr<detail::TweenCore> core = _tweens[i];
    // Endless tweens have no end to reach, so they keep playing and are left out of the returned
    // count.
    if (core->killed || core->nested || core->loops < 0 || !core->IsTarget(target)) continue;
    Tween(core).Complete(withCallbacks);
    ++n;
  }
  if (_running == 0) Compact();
  return n;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  for (size_t i = 0; i < _tweens.size(); ++i) {
    std::shared_ptr<detail::TweenCore> core = _tweens[i];
    if (core->killed || core->nested) continue;
    Tween(core).Kill(complete);
    ++n;
  }
  if (_running == 0) Compact();
  return n;
}

size_t TweenManager::ActiveCount() const {
  // Killed entries can linger in the list until the next Compact, so its size would be too high.
  // Paused and delayed tweens do count.
  return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) {
    return !t->killed && !t->nested;
  }));
}

}  // namespace engine
