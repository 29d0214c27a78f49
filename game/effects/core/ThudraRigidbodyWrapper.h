#pragma once
// Reads a body's motion for the effects library, from a 3D or a 2D body: the values cached at the
// last physics step, or the live ones. Angular velocity is in radians per second, as both physics
// engines report it; a 2D body turns about Z and moves in the plane.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/effects/core/ThudraContacts.h"
#include "game/effects/core/VelocityData.h"

namespace bonebox {

class ThudraRigidbodyWrapper {
 public:
  ThudraRigidbodyWrapper() = default;
  // Looks for a body on the object or its ancestors; logs an error when there is none.
  explicit ThudraRigidbodyWrapper(engine::GameObject& object);
  explicit ThudraRigidbodyWrapper(engine::Rigidbody* body);
  explicit ThudraRigidbodyWrapper(engine::Rigidbody2D* body);

  bonebox::PhysicsType PhysicsType() const { return _physicsType; }
  engine::Rigidbody* Rigidbody3D() const { return _rigidbody3D.Get(); }
  engine::Rigidbody2D* Rigidbody2D() const { return _rigidbody2D.Get(); }
  const engine::Vector3& Velocity() const { return _velocity; }
  const engine::Vector3& AngularVelocity() const { return _angularVelocity; }
  const engine::Vector3& WorldCenterOfMass() const { return _worldCenterOfMass; }

  engine::Vector3 CurrentVelocity() const;
  engine::Vector3 CurrentAngularVelocity() const;
  engine::Vector3 CurrentWorldCenterOfMass() const;

  // Stores the live values into the cache; the owner calls it once per physics step.
  void Refresh();
  VelocityData GetVelocityData(const engine::Vector3& point) const;
  VelocityData GetCurrentVelocityData(const engine::Vector3& point) const;

 private:
  bonebox::PhysicsType _physicsType = bonebox::PhysicsType::Unknown;
  engine::Handle<engine::Rigidbody> _rigidbody3D;
  engine::Handle<engine::Rigidbody2D> _rigidbody2D;
  engine::Vector3 _velocity{0};
  engine::Vector3 _angularVelocity{0};
  engine::Vector3 _worldCenterOfMass{0};
};

}  // namespace bonebox
