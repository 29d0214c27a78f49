#include "engine/puppet/MuscleCollisionBroadcaster.h"

#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"

// Added by the puppet at run time; registered so saved scenes and templates may name it.
ENGINE_REGISTER_COMPONENT(engine::MuscleCollisionBroadcaster, "engine.MuscleCollisionBroadcaster")

namespace engine {

void MuscleCollisionBroadcaster::Set(PuppetMaster* puppet, int muscleIndex) {
  _puppet = puppet;
  _muscleIndex = muscleIndex;
}

void MuscleCollisionBroadcaster::Hit(float unpin, const Vector3& impulse, const Vector3& position) {
  if (PuppetMaster* p = puppet()) p->Hit(_muscleIndex, unpin, impulse, position);
}

void MuscleCollisionBroadcaster::OnCollisionEnter(const Collision& collision) {
  PuppetMaster* p = puppet();
  const Rigidbody* other = collision.rigidbody;
  if (!p || !other || isDisconnected()) return;
  // The character's own bodies and whatever hangs under its root (held items) do not count.
  if (&other->transform().root() == &p->transform().root()) return;
  for (const Muscle& m : p->muscles())
    if (m.body() == other) return;
  p->OnMuscleCollision(_muscleIndex, collision);
}

bool MuscleCollisionBroadcaster::isDisconnected() const {
  const PuppetMaster* p = puppet();
  const Muscle* m = p ? p->GetMuscle(_muscleIndex) : nullptr;
  return !m || m->isDisconnected;
}

}  // namespace engine
