/*
 * Knocks the puppet over through its balance behaviour, then rewrites every muscle's weights each
 * physics step until enough rest hands control back.
 */
#include "engine/puppet/BehaviourFall.h"

#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::BehaviourFall, "engine.BehaviourFall")

namespace engine {

void BehaviourFall::OnActivate() {
  // Rest counted in an earlier fall must not end this one early.
  _resting.Reset();
  if (BehaviourPuppet* balance = puppet()->FindBehaviour<BehaviourPuppet>()) balance->Unpin();
}

void BehaviourFall::OnPrePhysics(float dt) {
  PuppetMaster* p = puppet();
  for (int i = 0; i < p->muscleCount(); ++i) {
    Muscle& m = *p->GetMuscle(i);
    m.behaviourPinWeight = 0;
    m.behaviourMuscleWeight = muscleWeight;
  }
  if (_resting.Update(p->IsAtRest(restSpeed, restAngularSpeed), dt) < restTime) return;
  // Without a balance behaviour, nothing takes over and the limp weights stay.
  if (BehaviourPuppet* balance = p->FindBehaviour<BehaviourPuppet>()) balance->Activate();
}

}  // namespace engine
