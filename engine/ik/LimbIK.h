#pragma once
// One two-bone limb (an arm or a leg) pulled to an effector, bending toward a bend goal; the
// switchable per-limb solver a character turns off while its puppet holds the limb.
#include "engine/ik/IKComponent.h"
#include "engine/ik/IKGoals.h"

namespace engine {

class LimbIK : public IKComponent {
 public:
  float weight = 1;
  IKLimb limb;
  IKEffector goal;
  IKBendGoal bendGoal;

  void Solve() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("weight", &LimbIK::weight);
    f.Field("limb", &LimbIK::limb);
    f.Field("goal", &LimbIK::goal);
    f.Field("bendGoal", &LimbIK::bendGoal);
  }
};

}  // namespace engine
