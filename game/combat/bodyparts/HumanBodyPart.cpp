#include "game/combat/bodyparts/HumanBodyPart.h"

#include <glm/geometric.hpp>

#include "engine/serialization/Registration.h"

namespace bonebox {

void HumanBodyPart::Awake() {
  if (!_rigidbody.Get()) _rigidbody = GetComponent<engine::Rigidbody>();
  // With the clamp off (as on the humanoid template) the step has nothing to do for this part:
  // a crowd of ragdolls would otherwise pay an empty call per bone per step.
  if (!_reduceInertia) LeaveFixedUpdate();
}

void HumanBodyPart::SetReduceInertia(bool reduce) {
  _reduceInertia = reduce;
  if (reduce)
    RejoinFixedUpdate();
  else
    LeaveFixedUpdate();
}

void HumanBodyPart::OnEnable() {
  if (engine::Rigidbody* body = _rigidbody.Get()) _initialTensor = body->inertiaTensor();
}

void HumanBodyPart::FixedUpdate() {
  if (!_reduceInertia) {
    LeaveFixedUpdate();  // the field was written past the setter
    return;
  }
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  const float speed = glm::length(body->velocity());
  body->SetInertiaTensor(speed > kInertiaClampSpeed ? engine::Vector3(kClampedInertia) : _initialTensor);
}

void HumanBodyPart::Paint(const PaintData& data) {
  if (PaintSignal.HasSubscribers()) PaintSignal.Raise(data, this);
}

void HumanBodyPart::TakeDamage(const Damage& damage) {
  if (DamageTaken.HasSubscribers()) DamageTaken.Raise(damage, this);
}

void HumanBodyPart::Detach(DetachType type) {
  if (_detached) return;
  if (DetachSignal.HasSubscribers()) DetachSignal.Raise(this, type);
  _detached = true;
}

void HumanBodyPart::OnCollisionEnter(const engine::Collision& collision) {
  if (CollisionEnter.HasSubscribers()) CollisionEnter.Raise(collision, this);
}

ENGINE_REGISTER_TYPE(HumanBodyPart, "bonebox.HumanBodyPart", ::engine::Component, ::bonebox::IPaintable, ::bonebox::IDamageable,
                     ::bonebox::IDetachable, ::bonebox::IPirceable)

}  // namespace bonebox
