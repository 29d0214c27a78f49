#pragma once
// A part that a crash first loosens (it gets its own body, hanging on a hinge to the car) and
// then tears off (the hinge breaks or is pulled away from where it was made). Every damageable
// part mounted on it dies when it comes loose. The deformers weaken it with SetDamageForce. While
// it hangs loose, its own beginning contacts dent the car through the car package's damage
// controller, when the car carries one.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/CollisionHandlers.h"

namespace engine {
class Collider;
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace bonebox::Korvel {

class DamageableObject;
class VehicleDamageController;

// One way the loose part may hang on the car.
struct PartJoint {
  engine::Vector3 hingeAnchor{0};
  engine::Vector3 hingeAxis{1, 0, 0};
  bool useLimits = false;
  float minLimit = 0;
  float maxLimit = 0;
  float bounciness = 0;
  bool useSpring = false;
  float springTargetPosition = 0;
  float springForce = 0;
  float springDamper = 0;
  bool UseDetachSpeed = false;
  float springTargetPositionMaxSpeed = 0;
  float springForceMaxSpeed = 0;
  float maxDetachSpeed = 0;
  int carDirection = 1;
  float DetachTime = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("hingeAnchor", &PartJoint::hingeAnchor);
    f.Field("hingeAxis", &PartJoint::hingeAxis);
    f.Field("useLimits", &PartJoint::useLimits);
    f.Field("minLimit", &PartJoint::minLimit);
    f.Field("maxLimit", &PartJoint::maxLimit);
    f.Field("bounciness", &PartJoint::bounciness);
    f.Field("useSpring", &PartJoint::useSpring);
    f.Field("springTargetPosition", &PartJoint::springTargetPosition);
    f.Field("springForce", &PartJoint::springForce);
    f.Field("springDamper", &PartJoint::springDamper);
    f.Field("UseDetachSpeed", &PartJoint::UseDetachSpeed);
    f.Field("springTargetPositionMaxSpeed", &PartJoint::springTargetPositionMaxSpeed);
    f.Field("springForceMaxSpeed", &PartJoint::springForceMaxSpeed);
    f.Field("maxDetachSpeed", &PartJoint::maxDetachSpeed);
    f.Field("carDirection", &PartJoint::carDirection);
    f.Field("DetachTime", &PartJoint::DetachTime);
  }
};

class DetachableObject : public engine::Component, public engine::IJointBreakHandler, public engine::ICollisionHandler {
 public:
  // The car body keeps at least this much mass when loose parts take theirs away: the physics
  // engine treats a body of mass 0 as static.
  static constexpr float kMinParentMass = 0.1f;

  bool IsLoose() const { return _isLoose; }
  bool IsDetached() const { return _isDetached; }
  float LooseHealth() const { return _looseHealth; }
  engine::HingeJoint* Hinge() const;
  engine::Vector3 InitialPos() const { return _initialPos; }
  const std::vector<engine::Vector3>& DamageCheckPoints() const { return _damageCheckPoints; }
  void SetLooseForce(float force, bool useLoseHealth) {
    _looseForce = force;
    _useLoseHealth = useLoseHealth;
    _looseHealth = force;
  }
  void AddJoint(const PartJoint& joint) { _joints.push_back(joint); }

  void Start() override;
  void Update() override;
  void OnJointBreak(float breakForce) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void SetDamageForce(float force);
  void SetAsLoose();
  void RestoreObject();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Mass", &DetachableObject::_mass);
    f.Field("Drag", &DetachableObject::_drag);
    f.Field("AngularDrag", &DetachableObject::_angularDrag);
    f.Field("LooseForce", &DetachableObject::_looseForce);
    f.Field("BreakForce", &DetachableObject::_breakForce);
    f.Field("Joints", &DetachableObject::_joints);
    f.Field("DamageCheckPoints", &DetachableObject::_damageCheckPoints);
    f.Field("UseLoseHealth", &DetachableObject::_useLoseHealth);
    f.Field("DisableCollidersBeetwenLoseAndDetach", &DetachableObject::_disableCollidersBetweenLooseAndDetach);
  }

 private:
  void BreakOff();
  bool HingeDrifted() const;

  float _mass = 0.1f;
  float _drag = 0;
  float _angularDrag = 0.05f;
  float _looseForce = 1;
  float _breakForce = 25;
  std::vector<PartJoint> _joints;
  std::vector<engine::Vector3> _damageCheckPoints{engine::Vector3(0)};
  bool _useLoseHealth = true;
  bool _disableCollidersBetweenLooseAndDetach = false;

  bool _childsIsDestroyed = false;
  std::vector<engine::Handle<DamageableObject>> _destroyableChilds;
  std::vector<std::pair<engine::Handle<engine::Collider>, bool>> _collidersWithState;
  engine::Handle<engine::Rigidbody> _rb;
  engine::Handle<engine::Rigidbody> _parentBody;
  engine::Handle<VehicleDamageController> _vehicleDamageController;
  engine::Handle<engine::HingeJoint> _hinge;
  engine::Handle<engine::Transform> _initialParent;
  engine::Vector3 _onStartJointPos{0};
  float _looseHealth = 1;
  bool _isLoose = false;
  bool _isDetached = false;
  bool _started = false;
  engine::Vector3 _initialPos{0};
  engine::Quaternion _initialRot{1, 0, 0, 0};
};

}  // namespace bonebox::Korvel
