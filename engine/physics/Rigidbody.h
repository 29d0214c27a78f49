#pragma once
// A simulated body. It moves its object and every collider below it that has no nearer body.
// Velocity writes take effect at once; added forces apply at the next physics step. Setters work
// on objects outside a running world (templates): the values are applied when the body joins.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/KinematicStandIn.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsTypes.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  float drag() const { return _drag; }
  void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag) { _angularDrag = drag < 0 ? 0 : drag; }
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use) { _useGravity = use; }
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  bool detectCollisions() const { return _detectCollisions; }
  void SetDetectCollisions(bool detect);
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  // How the transform is shown between steps. Interpolate: from the end of the fixed steps to the
  // end of the frame (Animation phase, LateUpdate, rendering) it shows the pose between the last
  // step's start and end, by how far the frame is past that step, so a followed body moves
  // smoothly at any frame rate, one step behind. Extrapolate: the last step's motion carried on.
  // The body's own pose (position(), rotation()) is always the step's, and the next frame's
  // fixed steps and Update see the step pose again. A transform written by anyone else in the
  // meantime is left as written and moves the body at the next step (a teleport).
  RigidbodyInterpolation interpolation() const { return _interpolation; }
  void SetInterpolation(RigidbodyInterpolation interpolation) { _interpolation = interpolation; }
  CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  float maxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float v) { _maxAngularVelocity = v < 0 ? 0 : v; }
  // Stored only: Bullet's split impulse already keeps depenetration gentle.
  float maxDepenetrationVelocity() const { return _maxDepenetrationVelocity; }
  void SetMaxDepenetrationVelocity(float v) { _maxDepenetrationVelocity = v; }
  // Mass-normalised kinetic energy (linear or rotational) below which the body may sleep.
  float sleepThreshold() const { return _sleepThreshold; }
  void SetSleepThreshold(float threshold);
  int solverIterations() const { return _solverIterations; }
  void SetSolverIterations(int iterations) { _solverIterations = iterations; }

  // Local centre of mass; automatic (the volume-weighted centre of the colliders) until set.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  // Diagonal inertia in the body's local frame; automatic from the colliders until set.
  Vector3 inertiaTensor() const;
  void SetInertiaTensor(const Vector3& diagonal);
  void ResetInertiaTensor();

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // Radians per second.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);

  // The body's pose (not the possibly interpolated transform). Setting it teleports and wakes.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // Kinematic bodies move there during the next step, with the matching velocity.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // v + ω × (p − centre of mass).
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;
  // The point nearest `p` on the body's colliders (p itself when inside one).
  Vector3 ClosestPointOnBounds(const Vector3& p) const;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // While set on a kinematic body, the body stands in for a dynamic one (see KinematicStandIn.h).
  IKinematicStandInHandler* standInHandler() const { return _standInHandler; }
  void SetStandInHandler(IKinematicStandInHandler* handler) { _standInHandler = handler; }
  bool isStandIn() const { return _isKinematic && _standInHandler; }

  btRigidBody* bulletBody() const { return _body.get(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    f.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
    f.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
    f.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    f.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    f.Property("detectCollisions", &Rigidbody::detectCollisions, &Rigidbody::SetDetectCollisions);
    f.Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
    f.Property("interpolation", &Rigidbody::interpolation, &Rigidbody::SetInterpolation);
    f.Property("collisionDetectionMode", &Rigidbody::collisionDetectionMode, &Rigidbody::SetCollisionDetectionMode);
    f.Property("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::SetMaxAngularVelocity);
    f.Property("maxDepenetrationVelocity", &Rigidbody::maxDepenetrationVelocity,
               &Rigidbody::SetMaxDepenetrationVelocity);
    f.Property("sleepThreshold", &Rigidbody::sleepThreshold, &Rigidbody::SetSleepThreshold);
    f.Property("solverIterations", &Rigidbody::solverIterations, &Rigidbody::SetSolverIterations);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class SleepingDynamicsWorld;

  // Queued adds, applied in the next pre-step.
  struct Pending {
    Vector3 force{0}, acceleration{0}, impulse{0}, velocityChange{0};
    Vector3 torque{0}, angularAcceleration{0}, angularImpulse{0}, angularVelocityChange{0};
    bool any = false;
  };

  // Tells a kinematic stand-in's handler that it is pushed; true if the body is dynamic now.
  bool PushStandIn();
  void QueueLinear(const Vector3& v, ForceMode mode);
  void QueueAngular(const Vector3& v, ForceMode mode);
  // Mass, inertia and flags pushed into the Bullet body.
  void ApplyMassProperties();
  void ApplyFlags();
  void ApplySleepThresholds();

  float _mass = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  bool _detectCollisions = true;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
  CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
  float _maxAngularVelocity = 7;
  float _maxDepenetrationVelocity = 1e10f;
  float _sleepThreshold = 0.005f;
  int _solverIterations = 6;
  std::optional<Vector3> _customCenterOfMass;
  std::optional<Vector3> _customInertia;

  // Values written while outside the world, applied when the body joins.
  Vector3 _storedVelocity{0};
  Vector3 _storedAngularVelocity{0};
  Pending _pending;
  std::optional<Vector3> _movePosition;
  std::optional<Quaternion> _moveRotation;

  // World bookkeeping, owned by PhysicsWorld.
  PhysicsWorld* _world = nullptr;
  std::unique_ptr<btCompoundShape> _compound;
  std::unique_ptr<btRigidBody> _body;
  Vector3 _autoCenterOfMass{0};
  Vector3 _autoInertia{1.0f / 6.0f};
  Vector3 _preSolveVelocity{0};
  uint32_t _syncedVersion = 0;
  bool _movedThisStep = false;  // a kinematic move to write back to the transform
  // The object's pose at the start of the last step, for interpolation (set while it asks for it).
  Vector3 _stepStartPosition{0};
  Quaternion _stepStartRotation{1, 0, 0, 0};
  bool _hasStepStart = false;
  bool _transformWrittenElsewhere = false;  // scratch of PhysicsWorld::PlaceTransforms
  // Velocities averaged for the sleeping test (see SleepingDynamicsWorld).
  btVector3 _sleepVelocity{0, 0, 0};
  btVector3 _sleepAngularVelocity{0, 0, 0};
  btVector3 _sleepPreviousVelocity{0, 0, 0};
  btVector3 _sleepPreviousAngularVelocity{0, 0, 0};
  PhysicsProxy _proxy;
  IKinematicStandInHandler* _standInHandler = nullptr;
  // Its colliders that are objects of their own riding on it (triggers), so a change of
  // detectCollisions reaches them without a search through the hierarchy.
  std::vector<Collider*> _riders;
};

}  // namespace engine
