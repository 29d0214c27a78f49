#pragma once
// The fall behaviour: activating it knocks the puppet over at once through the balance behaviour
// (its lose-balance notification is raised while it still reads balanced, then it is unpinned).
// The puppet then falls limp (pins 0, muscles at muscleWeight); once it has lain still for
// restTime, the balance behaviour takes over again (and gets up if it may).
#include "engine/puppet/PuppetBehaviour.h"
#include "engine/puppet/RestTimer.h"

namespace engine {

class BehaviourFall : public PuppetBehaviour {
 public:
  float muscleWeight = 0.3f;
  float restSpeed = 0.15f;
  float restAngularSpeed = 0.6f;
  float restTime = 0.5f;

  template <class L>
  static void DeclareFields(L& f) {
    PuppetBehaviour::DeclareFields(f);
    f.Field("muscleWeight", &BehaviourFall::muscleWeight);
    f.Field("restSpeed", &BehaviourFall::restSpeed);
    f.Field("restAngularSpeed", &BehaviourFall::restAngularSpeed);
    f.Field("restTime", &BehaviourFall::restTime);
  }

 protected:
  void OnActivate() override;
  void OnPrePhysics(float dt) override;

 private:
  RestTimer _resting;
};

}  // namespace engine
