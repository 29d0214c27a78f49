#pragma once
// Code attached to animator states by registered type name:
//   "behaviours": [{"$type": "bonebox.StandUpBehaviour", "blendTime": 0.3}]
// Each animator gets its own copy of each behaviour (fields copied from the controller's), so a
// behaviour may keep state. Register with ENGINE_REGISTER_TYPE(T, "ns.T", engine::StateMachineBehaviour).
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
};

}  // namespace engine
