#pragma once
// A six-degree-of-freedom joint. Each linear and angular axis of the joint frame (X = axis,
// Y = secondary axis, Z = X × Y) is Locked, Limited or Free, changeable at run time.
//
// - Limited linear axes share one radial limit (a sphere for three axes, a cylinder for two), as
//   a rope or weld expects; a per-axis box limit would let a diagonal stretch further.
// - Limited angular axes use the X low/high limits and the symmetric Y and Z limits (degrees;
//   Y stays within ±89°).
// - Drives pull the own body's anchor and rotation towards the targets, measured relative to the
//   connected anchor and the set-up rotation in joint space. They are implicit, so stiff springs
//   stay stable. targetVelocity is m/s, targetAngularVelocity rad/s.
// - Stored only (Bullet's solver has no equivalent): projection, preprocessing and mass scales.
#include "engine/math/Types.h"
#include "engine/physics/AnchoredJoint.h"
#include "engine/physics/JointTypes.h"

namespace engine {

class ConfigurableJoint : public AnchoredJoint {
 public:
  ConfigurableJoint();

  Vector3 secondaryAxis() const { return _secondaryAxis; }
  void SetSecondaryAxis(const Vector3& axis);
  // Axis and secondary axis are given in world space instead of this object's space.
  bool configuredInWorldSpace() const { return _configuredInWorldSpace; }
  void SetConfiguredInWorldSpace(bool on);
  // The connected body carries the joint frame instead of this one.
  bool swapBodies() const { return _swapBodies; }
  void SetSwapBodies(bool swap);

  ConfigurableJointMotion xMotion() const { return _motion[0]; }
  void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
  ConfigurableJointMotion yMotion() const { return _motion[1]; }
  void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
  ConfigurableJointMotion zMotion() const { return _motion[2]; }
  void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
  ConfigurableJointMotion angularXMotion() const { return _motion[3]; }
  void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
  ConfigurableJointMotion angularYMotion() const { return _motion[4]; }
  void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
  ConfigurableJointMotion angularZMotion() const { return _motion[5]; }
  void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }
  // 0–2 linear X, Y, Z; 3–5 angular X, Y, Z.
  ConfigurableJointMotion motion(int axis) const { return _motion[axis]; }

  const SoftJointLimit& linearLimit() const { return _linearLimit; }
  void SetLinearLimit(const SoftJointLimit& limit) { Changed(_linearLimit = limit); }
  const SoftJointLimitSpring& linearLimitSpring() const { return _linearLimitSpring; }
  void SetLinearLimitSpring(const SoftJointLimitSpring& spring) { Changed(_linearLimitSpring = spring); }
  const SoftJointLimit& lowAngularXLimit() const { return _lowAngularXLimit; }
  void SetLowAngularXLimit(const SoftJointLimit& limit) { Changed(_lowAngularXLimit = limit); }
  const SoftJointLimit& highAngularXLimit() const { return _highAngularXLimit; }
  void SetHighAngularXLimit(const SoftJointLimit& limit) { Changed(_highAngularXLimit = limit); }
  const SoftJointLimit& angularYLimit() const { return _angularYLimit; }
  void SetAngularYLimit(const SoftJointLimit& limit) { Changed(_angularYLimit = limit); }
  const SoftJointLimit& angularZLimit() const { return _angularZLimit; }
  void SetAngularZLimit(const SoftJointLimit& limit) { Changed(_angularZLimit = limit); }
  const SoftJointLimitSpring& angularXLimitSpring() const { return _angularXLimitSpring; }
  void SetAngularXLimitSpring(const SoftJointLimitSpring& spring) { Changed(_angularXLimitSpring = spring); }
  const SoftJointLimitSpring& angularYZLimitSpring() const { return _angularYZLimitSpring; }
  void SetAngularYZLimitSpring(const SoftJointLimitSpring& spring) { Changed(_angularYZLimitSpring = spring); }

  Vector3 targetPosition() const { return _targetPosition; }
  void SetTargetPosition(const Vector3& p) { Changed(_targetPosition = p); }
  Vector3 targetVelocity() const { return _targetVelocity; }
  void SetTargetVelocity(const Vector3& v) { Changed(_targetVelocity = v); }
  // The rotation the drives turn this body's joint frame to, relative to the connected body's
  // joint frame, in joint space (X = axis, Y = secondary, Z = X × Y) and measured from the rest
  // pose (the relative pose when the joint was last built, see AnchoredJoint). It is the turn
  // itself, not its inverse: a target of +30° about joint X turns this body +30° about the joint's
  // X axis as seen from the connected body; identity holds the rest pose.
  Quaternion targetRotation() const { return _targetRotation; }
  void SetTargetRotation(const Quaternion& q) { Changed(_targetRotation = q); }
  Vector3 targetAngularVelocity() const { return _targetAngularVelocity; }
  void SetTargetAngularVelocity(const Vector3& w) { Changed(_targetAngularVelocity = w); }
  // Sets targetRotation so the drive turns this object to `localRotation` (relative to its
  // parent), given the local rotation it had when the joint was set up.
  void SetTargetRotationLocal(const Quaternion& localRotation, const Quaternion& startLocalRotation);
  // The same, relative to the local rotation recorded when the joint was enabled.
  void SetTargetRotationLocal(const Quaternion& localRotation);
  Quaternion startLocalRotation() const { return _startLocalRotation; }

  const JointDrive& xDrive() const { return _xDrive; }
  void SetXDrive(const JointDrive& d) { Changed(_xDrive = d); }
  const JointDrive& yDrive() const { return _yDrive; }
  void SetYDrive(const JointDrive& d) { Changed(_yDrive = d); }
  const JointDrive& zDrive() const { return _zDrive; }
  void SetZDrive(const JointDrive& d) { Changed(_zDrive = d); }
  const JointDrive& angularXDrive() const { return _angularXDrive; }
  void SetAngularXDrive(const JointDrive& d) { Changed(_angularXDrive = d); }
  const JointDrive& angularYZDrive() const { return _angularYZDrive; }
  void SetAngularYZDrive(const JointDrive& d) { Changed(_angularYZDrive = d); }
  const JointDrive& slerpDrive() const { return _slerpDrive; }
  void SetSlerpDrive(const JointDrive& d) { Changed(_slerpDrive = d); }
  RotationDriveMode rotationDriveMode() const { return _rotationDriveMode; }
  void SetRotationDriveMode(RotationDriveMode mode) { Changed(_rotationDriveMode = mode); }

  // Stored only.
  JointProjectionMode projectionMode() const { return _projectionMode; }
  void SetProjectionMode(JointProjectionMode mode) { _projectionMode = mode; }
  float projectionDistance() const { return _projectionDistance; }
  void SetProjectionDistance(float d) { _projectionDistance = d; }
  float projectionAngle() const { return _projectionAngle; }
  void SetProjectionAngle(float a) { _projectionAngle = a; }
  bool enablePreprocessing() const { return _enablePreprocessing; }
  void SetEnablePreprocessing(bool on) { _enablePreprocessing = on; }
  float massScale() const { return _massScale; }
  void SetMassScale(float s) { _massScale = s; }
  float connectedMassScale() const { return _connectedMassScale; }
  void SetConnectedMassScale(float s) { _connectedMassScale = s; }

  void OnEnable() override;
  void PrePhysicsStep(float dt) override;

  template <class L>
  static void DeclareFields(L& f) {
    AnchoredJoint::DeclareFields(f);
    f.Property("secondaryAxis", &ConfigurableJoint::secondaryAxis, &ConfigurableJoint::SetSecondaryAxis);
    f.Property("configuredInWorldSpace", &ConfigurableJoint::configuredInWorldSpace,
               &ConfigurableJoint::SetConfiguredInWorldSpace);
    f.Property("swapBodies", &ConfigurableJoint::swapBodies, &ConfigurableJoint::SetSwapBodies);
    f.Property("xMotion", &ConfigurableJoint::xMotion, &ConfigurableJoint::SetXMotion);
    f.Property("yMotion", &ConfigurableJoint::yMotion, &ConfigurableJoint::SetYMotion);
    f.Property("zMotion", &ConfigurableJoint::zMotion, &ConfigurableJoint::SetZMotion);
    f.Property("angularXMotion", &ConfigurableJoint::angularXMotion, &ConfigurableJoint::SetAngularXMotion);
    f.Property("angularYMotion", &ConfigurableJoint::angularYMotion, &ConfigurableJoint::SetAngularYMotion);
    f.Property("angularZMotion", &ConfigurableJoint::angularZMotion, &ConfigurableJoint::SetAngularZMotion);
    f.Field("linearLimit", &ConfigurableJoint::_linearLimit);
    f.Field("linearLimitSpring", &ConfigurableJoint::_linearLimitSpring);
    f.Field("lowAngularXLimit", &ConfigurableJoint::_lowAngularXLimit);
    f.Field("highAngularXLimit", &ConfigurableJoint::_highAngularXLimit);
    f.Field("angularYLimit", &ConfigurableJoint::_angularYLimit);
    f.Field("angularZLimit", &ConfigurableJoint::_angularZLimit);
    f.Field("angularXLimitSpring", &ConfigurableJoint::_angularXLimitSpring);
    f.Field("angularYZLimitSpring", &ConfigurableJoint::_angularYZLimitSpring);
    f.Field("targetPosition", &ConfigurableJoint::_targetPosition);
    f.Field("targetVelocity", &ConfigurableJoint::_targetVelocity);
    f.Field("targetRotation", &ConfigurableJoint::_targetRotation);
    f.Field("targetAngularVelocity", &ConfigurableJoint::_targetAngularVelocity);
    f.Field("xDrive", &ConfigurableJoint::_xDrive);
    f.Field("yDrive", &ConfigurableJoint::_yDrive);
    f.Field("zDrive", &ConfigurableJoint::_zDrive);
    f.Field("angularXDrive", &ConfigurableJoint::_angularXDrive);
    f.Field("angularYZDrive", &ConfigurableJoint::_angularYZDrive);
    f.Field("slerpDrive", &ConfigurableJoint::_slerpDrive);
    f.Field("rotationDriveMode", &ConfigurableJoint::_rotationDriveMode);
    f.Field("projectionMode", &ConfigurableJoint::_projectionMode);
    f.Field("projectionDistance", &ConfigurableJoint::_projectionDistance);
    f.Field("projectionAngle", &ConfigurableJoint::_projectionAngle);
    f.Field("enablePreprocessing", &ConfigurableJoint::_enablePreprocessing);
    f.Field("massScale", &ConfigurableJoint::_massScale);
    f.Field("connectedMassScale", &ConfigurableJoint::_connectedMassScale);
  }

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b) override;

 private:
  void SetMotion(int axis, ConfigurableJointMotion motion);
  // A setting the constraint reads every step changed: wake the bodies so it acts.
  template <class T>
  void Changed(const T&) {
    WakeBodies();
  }

  Vector3 _secondaryAxis{0, 1, 0};
  bool _configuredInWorldSpace = false;
  bool _swapBodies = false;
  ConfigurableJointMotion _motion[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
  SoftJointLimit _linearLimit;
  SoftJointLimitSpring _linearLimitSpring;
  SoftJointLimit _lowAngularXLimit;
  SoftJointLimit _highAngularXLimit;
  SoftJointLimit _angularYLimit;
  SoftJointLimit _angularZLimit;
  SoftJointLimitSpring _angularXLimitSpring;
  SoftJointLimitSpring _angularYZLimitSpring;
  Vector3 _targetPosition{0};
  Vector3 _targetVelocity{0};
  Quaternion _targetRotation{1, 0, 0, 0};
  Vector3 _targetAngularVelocity{0};
  JointDrive _xDrive, _yDrive, _zDrive, _angularXDrive, _angularYZDrive, _slerpDrive;
  RotationDriveMode _rotationDriveMode = RotationDriveMode::XAndYZ;
  JointProjectionMode _projectionMode = JointProjectionMode::None;
  float _projectionDistance = 0.1f;
  float _projectionAngle = 180;
  bool _enablePreprocessing = true;
  float _massScale = 1;
  float _connectedMassScale = 1;
  Quaternion _startLocalRotation{1, 0, 0, 0};
};

}  // namespace engine
