#pragma once
// Our raycast wheel: each physics step it casts from its centre along −up (its own body
// excluded), pushes the body up with a spring-damper along the ground normal, and applies tyre
// grip from two slip curves, with motor, brake and steering. Grip is solved as an impulse that
// never exceeds what would stop the slip this step, and wheels apply theirs one after another,
// so four wheels on one body stay stable at 50 Hz.
//
// `center` is the wheel's centre at the top of its travel, in this object's space; the wheel
// hangs up to suspensionDistance below it. The suspension spring pushes with
// spring·(compression − targetPosition·suspensionDistance) + damper·(compression speed), never
// pulling. A disabled wheel applies no force and is not grounded. Substeps are not modelled.
#include <array>

#include "engine/core/Component.h"
#include "engine/physics/JointTypes.h"
#include "engine/physics/PhysicsStepParticipant.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WheelTypes.h"

namespace engine {

class PhysicsWorld;

class WheelCollider : public Component, public IPhysicsStepParticipant {
 public:
  WheelCollider();
  ~WheelCollider() override;

  float radius() const { return _radius; }
  void SetRadius(float radius);
  float mass() const { return _mass; }
  void SetMass(float mass);
  float suspensionDistance() const { return _suspensionDistance; }
  void SetSuspensionDistance(float distance);
  const JointSpring& suspensionSpring() const { return _suspensionSpring; }
  void SetSuspensionSpring(const JointSpring& spring) { _suspensionSpring = spring; }
  const WheelFrictionCurve& forwardFriction() const { return _forwardFriction; }
  void SetForwardFriction(const WheelFrictionCurve& curve) { _forwardFriction = curve; }
  const WheelFrictionCurve& sidewaysFriction() const { return _sidewaysFriction; }
  void SetSidewaysFriction(const WheelFrictionCurve& curve) { _sidewaysFriction = curve; }
  Vector3 center() const { return _center; }
  void SetCenter(const Vector3& center) { _center = center; }

  // N·m; positive drives forward.
  float motorTorque() const { return _motorTorque; }
  void SetMotorTorque(float torque);
  float brakeTorque() const { return _brakeTorque; }
  void SetBrakeTorque(float torque);
  // Degrees about the wheel's up; positive turns towards its right.
  float steerAngle() const { return _steerAngle; }
  void SetSteerAngle(float degrees);

  float rpm() const;
  bool isGrounded() const { return _grounded; }
  // False (and an empty hit) while not grounded.
  bool GetGroundHit(WheelHit& hit) const;
  // Where the wheel is drawn: on its suspension, steered and spun.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  // The body the wheel pushes: the nearest one at or above its object.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void PrePhysicsStep(float dt) override;
  void OnWorldGone() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Property("radius", &WheelCollider::radius, &WheelCollider::SetRadius);
    f.Property("mass", &WheelCollider::mass, &WheelCollider::SetMass);
    f.Property("suspensionDistance", &WheelCollider::suspensionDistance, &WheelCollider::SetSuspensionDistance);
    f.Field("suspensionSpring", &WheelCollider::_suspensionSpring);
    f.Field("forwardFriction", &WheelCollider::_forwardFriction);
    f.Field("sidewaysFriction", &WheelCollider::_sidewaysFriction);
    f.Field("center", &WheelCollider::_center);
    f.Field("motorTorque", &WheelCollider::_motorTorque);
    f.Field("brakeTorque", &WheelCollider::_brakeTorque);
    f.Field("steerAngle", &WheelCollider::_steerAngle);
  }

 private:
  // Casts for the ground; false when nothing is under the wheel.
  bool FindGround(const Vector3& top, const Vector3& down, const Rigidbody& own, RaycastHit& ground);
  void Lose();

  float _radius = 0.5f;
  float _mass = 20;
  float _suspensionDistance = 0.3f;
  JointSpring _suspensionSpring{35000, 4500, 0.5f};
  WheelFrictionCurve _forwardFriction{0.4f, 1, 0.8f, 0.5f, 1};
  WheelFrictionCurve _sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
  Vector3 _center{0};
  float _motorTorque = 0;
  float _brakeTorque = 0;
  float _steerAngle = 0;

  PhysicsWorld* _world = nullptr;
  bool _grounded = false;
  WheelHit _hit;
  float _length = 0;  // the suspension's current extension below `center`
  float _compression = 0;
  float _angularVelocity = 0;  // rad/s about the axle
  float _spin = 0;  // visual turn, radians
  std::array<RaycastHit, 8> _castBuffer;
};

}  // namespace engine
