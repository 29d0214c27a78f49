/*
 * Sets one property of a rigid body, pushes it, or draws a random scale, mostly when the component
 * is enabled. The body is looked up through BodyOrOwn at the moment of use, and where none is
 * found nothing happens. ConstantForce differs: it stores a force that other code may change and
 * applies it in each FixedUpdate.
 */
#include "game/entities/props/BodySetters.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/serialization/Registration.h"
#include "game/entities/props/BodyLookup.h"

namespace bonebox {

void CenterOfMass::Start() {
  if (engine::Rigidbody* body = BodyOrOwn(_selfRigidbody, *this)) body->SetCenterOfMass(_centerOfMass);
}

void RigidbodyCollisionSettings::OnEnable() {
  if (engine::Rigidbody* body = BodyOrOwn(_rigidbody, *this)) body->SetMaxDepenetrationVelocity(_maxDepenetrationVelocity);
}

void RigidbodyParametersOverrider::OnEnable() {
  if (engine::Rigidbody* body = BodyOrOwn(_targetRigidbody, *this)) body->SetSolverIterations(_solverIterationsCount);
}

void ScaleChanger::OnEnable() {
  engine::Random& random = engine::GlobalRandom();
  const float x = random.Range(randomScaleRange.x, randomScaleRange.y);
  const float y = random.Range(randomScaleRange.x, randomScaleRange.y);
  const float z = random.Range(randomScaleRange.x, randomScaleRange.y);
  // The drawn scale replaces the old one instead of multiplying it, so enabling again does not
  // make the size drift.
  transform().SetLocalScale({x, y, z});
}

void AddForce::OnEnable() {
  if (_addForceOnEnable) AddForceToRigidbody();
}

// Can be called directly as well, whatever the enable flag says; each call draws a new strength.
void AddForce::AddForceToRigidbody() {
  engine::Rigidbody* body = BodyOrOwn(_selfRigidbody, *this);
  if (!body) return;
  const float strength = engine::GlobalRandom().Range(_forceRange.x, _forceRange.y);
  body->AddForce(transform().forward() * strength, engine::ForceMode::Impulse);
}

void AddForceOnEnable::OnEnable() {
  engine::Rigidbody* body = BodyOrOwn(_rigidbody, *this);
  if (!body) return;
  const float scale = engine::Time::timeScale();
  // Tested before the body is touched, so in a paused game a kinematic body also stays kinematic.
  if (scale <= kSmallestTimeScale) return;
  body->SetIsKinematic(false);
  // The body had to leave the kinematic state first, as forces do not move a kinematic one. At a
  // time scale of 0.5 the default 2500 becomes 5000.
  body->AddRelativeForce(_direction * _force / scale, forceMode);
  engine::Random& random = engine::GlobalRandom();
  const engine::Vector3 k(static_cast<float>(random.Range(-1, 1)), static_cast<float>(random.Range(-1, 1)),
                          static_cast<float>(random.Range(-1, 1)));
  body->AddRelativeTorque(k * _rotationForce / scale, forceMode);
}

void AddForceOnEnabled::OnEnable() {
  // The push follows the body's own forward axis, not this component's, which matters when the two
  // sit on different objects.
  if (engine::Rigidbody* body = BodyOrOwn(_selfRigidbody, *this))
    body->AddRelativeForce(engine::Vector3(0, 0, 1) * _force, engine::ForceMode::Impulse);
}

void ConstantForce::FixedUpdate() {
  // The force is in world axes, so an upward lift stays upward however the body tilts.
  if (engine::Rigidbody* body = BodyOrOwn(_rigidbody, *this)) body->AddForce(_force, engine::ForceMode::Force);
}

ENGINE_REGISTER_COMPONENT(CenterOfMass, "bonebox.CenterOfMass")
ENGINE_REGISTER_COMPONENT(RigidbodyCollisionSettings, "bonebox.RigidbodyCollisionSettings")
ENGINE_REGISTER_COMPONENT(RigidbodyParametersOverrider, "bonebox.RigidbodyParametersOverrider")
ENGINE_REGISTER_COMPONENT(ScaleChanger, "bonebox.ScaleChanger")
ENGINE_REGISTER_COMPONENT(AddForce, "bonebox.AddForce")
ENGINE_REGISTER_COMPONENT(AddForceOnEnable, "bonebox.AddForceOnEnable")
ENGINE_REGISTER_COMPONENT(AddForceOnEnabled, "bonebox.AddForceOnEnabled")
ENGINE_REGISTER_COMPONENT(ConstantForce, "bonebox.ConstantForce")

}  // namespace bonebox
