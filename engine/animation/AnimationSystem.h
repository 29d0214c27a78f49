#pragma once
// The per-engine driver of animators: one exists for an engine while any animator is enabled on
// it (created by the first, dropped with the last). It evaluates every animator in the Animation
// phase and runs their IK passes in the PostAnimation phase, in enable order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Animator;
class Engine;

class AnimationSystem {
 public:
  static void Register(Engine& engine, Animator& animator);
  static void Unregister(Engine& engine, Animator& animator);
  // Animators the system of `engine` drives (0 when it has none).
  static size_t AnimatorCount(const Engine& engine);

 private:
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem();
  void Evaluate();
  void RunIK();
  void Compact();

  Engine& _engine;
  std::vector<Animator*> _animators;  // null where one left during a pass
  uint64_t _animationCallback = 0;
  uint64_t _ikCallback = 0;
  int _passes = 0;  // nesting depth of running passes
};

}  // namespace engine
