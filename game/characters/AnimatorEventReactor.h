#pragma once
// Attached to an animator state: tells its listeners once per pass through the state, when the
// state reaches `reactNormilizedTime` of its length, or on leaving the state if it was left
// before that (a cut-short clip still reports). Behaviour graphs of the older AI animator listen,
// matching the reactor by its tag.
#include <string>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Event.h"

namespace bonebox {

class AnimatorEventReactor : public engine::StateMachineBehaviour {
 public:
  engine::Event<AnimatorEventReactor*> EventHappened;

  const std::string& Tag() const { return _reactorTag; }
  bool IsReacted() const { return _isReacted; }

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_reactorTag", &AnimatorEventReactor::_reactorTag);
    f.Field("reactNormilizedTime", &AnimatorEventReactor::reactNormilizedTime);
  }

  float reactNormilizedTime = 0.1f;

 private:
  void React();

  std::string _reactorTag;
  bool _isReacted = false;
};

}  // namespace bonebox
