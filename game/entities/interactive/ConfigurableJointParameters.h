#pragma once
// A complete configurable-joint set-up shared by welds, ropes, balloons, spikes and held limbs.
// Callers add their own joint, connect it to their own partner body and copy this set-up onto it;
// the asset itself is never changed at run time.
#include <limits>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/JointTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/interactive/JointParameterRecords.h"

namespace bonebox {

class ConfigurableJointParameters : public engine::Asset {
 public:
  // Copies every setting onto the joint except the connected body (each caller connects its own
  // partner) and the projection mode (the joint keeps its own, so the projection distance and
  // angle only matter where a caller switches projection on).
  void ApplyParametersToJoint(engine::ConfigurableJoint& configurableJoint) const;

  // Negative break limits, springs, dampers and forces in a file would make a joint snap at once
  // or push instead of pull: they are reported and replaced by the defaults.
  void OnLoaded() override;

  template <class L>
  static void DeclareFields(L& f) {
    using P = ConfigurableJointParameters;
    f.Field("_connectedBody", &P::_connectedBody);
    f.Field("_anchor", &P::_anchor);
    f.Field("_axis", &P::_axis);
    f.Field("_autoconfigureConnectedAnchor", &P::_autoconfigureConnectedAnchor);
    f.Field("_connectedAnchor", &P::_connectedAnchor);
    f.Field("_secondaryAxis", &P::_secondaryAxis);
    f.Field("_xMotion", &P::_xMotion);
    f.Field("_yMotion", &P::_yMotion);
    f.Field("_zMotion", &P::_zMotion);
    f.Field("_angularXMotion", &P::_angularXMotion);
    f.Field("_angularYMotion", &P::_angularYMotion);
    f.Field("_angularZMotion", &P::_angularZMotion);
    f.Field("_linearLimitSpring", &P::_linearLimitSpring);
    f.Field("_linearLimit", &P::_linearLimit);
    f.Field("_angularXLimitSpring", &P::_angularXLimitSpring);
    f.Field("_lowAngularXLimit", &P::_lowAngularXLimit);
    f.Field("_highAngularXLimit", &P::_highAngularXLimit);
    f.Field("_angularYZLimitSpring", &P::_angularYZLimitSpring);
    f.Field("_angularYLimit", &P::_angularYLimit);
    f.Field("_angularZLimit", &P::_angularZLimit);
    f.Field("_targetPosition", &P::_targetPosition);
    f.Field("_targetVelocity", &P::_targetVelocity);
    f.Field("_xDrive", &P::_xDrive);
    f.Field("_yDrive", &P::_yDrive);
    f.Field("_zDrive", &P::_zDrive);
    f.Field("_targetRotation", &P::_targetRotation);
    f.Field("_targetAngularVelocity", &P::_targetAngularVelocity);
    f.Field("_rotationDriveMode", &P::_rotationDriveMode);
    f.Field("_angularXDrive", &P::_angularXDrive);
    f.Field("_angularYZDrive", &P::_angularYZDrive);
    f.Field("_slerpDrive", &P::_slerpDrive);
    f.Field("_projectionMode", &P::_projectionMode);
    f.Field("_projectionDistance", &P::_projectionDistance);
    f.Field("_projectionAngle", &P::_projectionAngle);
    f.Field("_configuredInWorldSpace", &P::_configuredInWorldSpace);
    f.Field("_swapBodies", &P::_swapBodies);
    f.Field("_breakForce", &P::_breakForce);
    f.Field("_breakTorque", &P::_breakTorque);
    f.Field("_enableCollision", &P::_enableCollision);
    f.Field("_enablePreprocessing", &P::_enablePreprocessing);
    f.Field("_massScale", &P::_massScale);
    f.Field("_connectedMassScale", &P::_connectedMassScale);
  }

 private:
  using Motion = engine::ConfigurableJointMotion;
  static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

  // Kept with the set-up as authored; never applied (see ApplyParametersToJoint).
  engine::Handle<engine::Rigidbody> _connectedBody;
  engine::Vector3 _anchor{0};
  engine::Vector3 _axis{0};
  bool _autoconfigureConnectedAnchor = true;
  engine::Vector3 _connectedAnchor{0};
  engine::Vector3 _secondaryAxis{0};
  Motion _xMotion = Motion::Locked;
  Motion _yMotion = Motion::Locked;
  Motion _zMotion = Motion::Locked;
  Motion _angularXMotion = Motion::Locked;
  Motion _angularYMotion = Motion::Locked;
  Motion _angularZMotion = Motion::Locked;
  SoftJointLimitSpringParameter _linearLimitSpring;
  SoftJointLimitParameter _linearLimit;
  SoftJointLimitSpringParameter _angularXLimitSpring;
  SoftJointLimitParameter _lowAngularXLimit;
  SoftJointLimitParameter _highAngularXLimit;
  SoftJointLimitSpringParameter _angularYZLimitSpring;
  SoftJointLimitParameter _angularYLimit;
  SoftJointLimitParameter _angularZLimit;
  engine::Vector3 _targetPosition{0};
  engine::Vector3 _targetVelocity{0};
  JointDriveParameter _xDrive;
  JointDriveParameter _yDrive;
  JointDriveParameter _zDrive;
  QuaternionParameter _targetRotation;
  engine::Vector3 _targetAngularVelocity{0};
  engine::RotationDriveMode _rotationDriveMode = engine::RotationDriveMode::XAndYZ;
  JointDriveParameter _angularXDrive;
  JointDriveParameter _angularYZDrive;
  JointDriveParameter _slerpDrive;
  engine::JointProjectionMode _projectionMode = engine::JointProjectionMode::None;
  float _projectionDistance = 0.1f;
  float _projectionAngle = 180;
  bool _configuredInWorldSpace = false;
  bool _swapBodies = false;
  float _breakForce = kUnbreakable;
  float _breakTorque = kUnbreakable;
  bool _enableCollision = false;
  bool _enablePreprocessing = true;
  float _massScale = 1;
  float _connectedMassScale = 1;
};

}  // namespace bonebox
