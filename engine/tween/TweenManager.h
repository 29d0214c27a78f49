#pragma once
// Plays every tween of one engine. It lives as a component on a hidden object that survives
// scene loads, created on first use by `Of` (any tween factory calls it), so it is torn down with
// its engine. It hooks the frame phases: Fixed tweens run in each physics step before the step's
// forces, Normal and Independent ones after the late updates, Late ones right after those.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;

class TweenManager final : public Component {
 public:
  // The manager of `engine`, created on first use.
  static TweenManager& Of(Engine& engine);
  // The manager of the running engine.
  static TweenManager& Current();

  // Starts playing `core` from its next update.
  Tween Add(std::shared_ptr<detail::TweenCore> core);

  // Kills every tween whose target is `target`; with `complete` each first jumps to its end.
  int KillAll(const Object& target, bool complete = false);
  // Completes every finite tween whose target is `target`.
  int CompleteAll(const Object& target, bool withCallbacks = true);
  int KillAll(bool complete = false);
  // Playing tweens (not yet killed), for tests and tools.
  size_t ActiveCount() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Run(TweenUpdate mode, float dt);
  void Compact();

  std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
  std::vector<uint64_t> _phaseCallbacks;
  int _running = 0;
};

}  // namespace engine
