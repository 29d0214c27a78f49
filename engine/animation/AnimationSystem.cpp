/*
 * Keeps one driver per engine in a static map and calls its animators from two frame phases.
 * Register creates the driver when needed, and the driver deletes itself once its list is empty.
 * Because callbacks may enable or disable animators in the middle of a pass, removal then only
 * blanks the slot, and Compact cleans up when the pass ends.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
std::unordered_map<const Engine*, AnimationSystem*>& Systems() {
  static std::unordered_map<const Engine*, AnimationSystem*> systems;
  return systems;
}
}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine) {
  _animationCallback = engine.AddPhaseCallback(FramePhase::Animation, [this] { Evaluate(); });
  _ikCallback = engine.AddPhaseCallback(FramePhase::PostAnimation, [this] { RunIK(); });
}

AnimationSystem::~AnimationSystem() {
  _engine.RemovePhaseCallback(_animationCallback);
  _engine.RemovePhaseCallback(_ikCallback);
}

void AnimationSystem::Register(Engine& engine, Animator& animator) {
  AnimationSystem*& system = Systems()[&engine];
  if (!system) system = new AnimationSystem(engine);
  // An animator already in the list is not added twice, so it plays once per pass.
  if (std::find(system->_animators.begin(), system->_animators.end(), &animator) == system->_animators.end())
    system->_animators.push_back(&animator);
}

void AnimationSystem::Unregister(Engine& engine, Animator& animator) {
  auto it = Systems().find(&engine);
  if (it == Systems().end()) return;
  AnimationSystem* system = it->second;
  auto& list = system->_animators;
  auto found = std::find(list.begin(), list.end(), &animator);
  if (found == list.end()) return;
  // Erasing now would shift the later entries under the running loop and make it skip one. The
  // system also stays alive until that loop is done.
  if (system->_passes > 0) {
    *found = nullptr;  // the running pass skips it; compacted afterwards
    return;
  }
  list.erase(found);
  if (list.empty()) {
    Systems().erase(it);
    delete system;
  }
}

size_t AnimationSystem::AnimatorCount(const Engine& engine) {
  auto it = Systems().find(&engine);
  if (it == Systems().end()) return 0;
  return static_cast<size_t>(std::count_if(it->second->_animators.begin(), it->second->_animators.end(),
                                           [](Animator* a) { return a != nullptr; }));
}

void AnimationSystem::Compact() {
  std::erase(_animators, nullptr);
  if (_animators.empty() && _passes == 0) {
    // Last one gone: nothing may touch this object after the erase.
    Systems().erase(&_engine);
    delete this;
  }
}

void AnimationSystem::Evaluate() {
  const float dt = _engine.time().deltaTime;
  // The loops go by index and re-read the size because Register may grow the vector during a
  // callback, which would invalidate iterators.
  ++_passes;
  // Animators enabled during the pass join at the end and play this frame too.
  for (size_t i = 0; i < _animators.size(); ++i)
    if (Animator* a = _animators[i]) {
      try {
        a->Evaluate(dt);
      } catch (const std::exception& e) {
        ReportCallbackError(*a, "animation", e.what());
      }
    }
  // The count drops first, since Compact deletes the system only at zero. Compact must stay the
  // last statement: the object may be gone when it returns.
  --_passes;
  Compact();
}

void AnimationSystem::RunIK() {
  ++_passes;
  for (size_t i = 0; i < _animators.size(); ++i)
    if (Animator* a = _animators[i]) {
      try {
        a->RunIKPass();
      } catch (const std::exception& e) {
        ReportCallbackError(*a, "animator IK", e.what());
      }
    }
  --_passes;
  Compact();
}

}  // namespace engine
