/*
 * Copies an authored joint set-up onto a live joint, and repairs bad numbers in that set-up when
 * the asset loads. OnLoaded corrects the asset's own fields in place, so ApplyParametersToJoint
 * can pass them on without checking. Applying only reads the asset and keeps no tie to the joint,
 * so one asset can serve many joints.
 */
#include "game/entities/interactive/ConfigurableJointParameters.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_ASSET(ConfigurableJointParameters, "bonebox.ConfigurableJointParameters")

void ConfigurableJointParameters::ApplyParametersToJoint(engine::ConfigurableJoint& joint) const {
  // Each setting below is written whatever the joint held before, so a caller that wants a
  // different value must set it after this call.
  joint.SetAnchor(_anchor);
  joint.SetAxis(_axis);
  joint.SetAutoConfigureConnectedAnchor(_autoconfigureConnectedAnchor);
  joint.SetConnectedAnchor(_connectedAnchor);
  joint.SetSecondaryAxis(_secondaryAxis);

  joint.SetXMotion(_xMotion);
  joint.SetYMotion(_yMotion);
  joint.SetZMotion(_zMotion);
  joint.SetAngularXMotion(_angularXMotion);
  joint.SetAngularYMotion(_angularYMotion);
  joint.SetAngularZMotion(_angularZMotion);

  joint.SetLinearLimitSpring(_linearLimitSpring.ToSpring());
  joint.SetLinearLimit(_linearLimit.ToLimit());
  joint.SetAngularXLimitSpring(_angularXLimitSpring.ToSpring());
  joint.SetLowAngularXLimit(_lowAngularXLimit.ToLimit());
  joint.SetHighAngularXLimit(_highAngularXLimit.ToLimit());
  joint.SetAngularYZLimitSpring(_angularYZLimitSpring.ToSpring());
  joint.SetAngularYLimit(_angularYLimit.ToLimit());
  joint.SetAngularZLimit(_angularZLimit.ToLimit());

  joint.SetTargetPosition(_targetPosition);
  joint.SetTargetVelocity(_targetVelocity);
  joint.SetXDrive(_xDrive.ToDrive());
  joint.SetYDrive(_yDrive.ToDrive());
  joint.SetZDrive(_zDrive.ToDrive());
  joint.SetTargetRotation(_targetRotation.ToQuaternion());
  joint.SetTargetAngularVelocity(_targetAngularVelocity);
  joint.SetRotationDriveMode(_rotationDriveMode);
  joint.SetAngularXDrive(_angularXDrive.ToDrive());
  joint.SetAngularYZDrive(_angularYZDrive.ToDrive());
  joint.SetSlerpDrive(_slerpDrive.ToDrive());

  joint.SetProjectionDistance(_projectionDistance);
  joint.SetProjectionAngle(_projectionAngle);
  joint.SetConfiguredInWorldSpace(_configuredInWorldSpace);
  joint.SetSwapBodies(_swapBodies);
  joint.SetBreakForce(_breakForce);
  joint.SetBreakTorque(_breakTorque);
  joint.SetEnableCollision(_enableCollision);
  joint.SetEnablePreprocessing(_enablePreprocessing);
  joint.SetMassScale(_massScale);
  joint.SetConnectedMassScale(_connectedMassScale);
}

void ConfigurableJointParameters::OnLoaded() {
  // The reader has already refused enum numbers that name no mode; numbers need their range here.
  const auto check = [](std::string_view field, std::string_view part, float& value, float fallback) {
    // Zero and infinity pass, which keeps an unbreakable joint's infinite limits. NaN fails the
    // comparison and is replaced just like a negative number.
    if (value >= 0) return;
    // Logged before the overwrite, so that the message shows the refused number.
    engine::log::Warningf("Joint parameters: {}{} is negative ({}); using {}", field, part, value, fallback);
    value = fallback;
  };
  // The fallback is infinity, not zero: a joint with a break force of zero would give way under
  // the first load.
  check("_breakForce", "", _breakForce, kUnbreakable);
  check("_breakTorque", "", _breakTorque, kUnbreakable);
  // The pairs hold pointers, so the check rewrites the members themselves and not copies. A Damper
  // of -2 in the first one is reported as "_linearLimitSpring.Damper" and becomes 0.
  for (auto [name, spring] : {std::pair{"_linearLimitSpring", &_linearLimitSpring},
                              std::pair{"_angularXLimitSpring", &_angularXLimitSpring},
                              std::pair{"_angularYZLimitSpring", &_angularYZLimitSpring}}) {
    check(name, ".Spring", spring->Spring, 0);
    check(name, ".Damper", spring->Damper, 0);
  }
  for (auto [name, drive] : {std::pair{"_xDrive", &_xDrive}, std::pair{"_yDrive", &_yDrive},
                             std::pair{"_zDrive", &_zDrive}, std::pair{"_angularXDrive", &_angularXDrive},
                             std::pair{"_angularYZDrive", &_angularYZDrive}, std::pair{"_slerpDrive", &_slerpDrive}}) {
    check(name, ".PositionSpring", drive->PositionSpring, 0);
    check(name, ".PositionDumper", drive->PositionDumper, 0);
    // Falls back to the default maximum, since a limit of zero would leave the drive unable to
    // push however stiff its spring.
    check(name, ".MaximumForce", drive->MaximumForce, JointDriveParameter::kDefaultMaximumForce);
  }
}

}  // namespace bonebox
