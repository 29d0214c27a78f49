#pragma once
// The records that describe joint limits, springs and drives. Angles are in degrees; drive targets
// and velocities are in the joint's own space (X = the joint axis, Y = the secondary axis).
#include <cfloat>

namespace engine {

// How a joint lets one of its six degrees of freedom move.
enum class ConfigurableJointMotion { Locked, Limited, Free };
// Which drives turn the body: the X drive and the shared YZ drive, or the slerp drive alone.
enum class RotationDriveMode { XAndYZ, Slerp };
// Stored for content; Bullet's solver needs no projection.
enum class JointProjectionMode { None, PositionAndRotation };

// A limit: a distance (metres) or an angle (degrees), how much a body bounces off it, and how
// far before it the limit starts to act (0 = it watches speculatively at every distance).
struct SoftJointLimit {
  float limit = 0;
  float bounciness = 0;
  float contactDistance = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("limit", &SoftJointLimit::limit);
    f.Field("bounciness", &SoftJointLimit::bounciness);
    f.Field("contactDistance", &SoftJointLimit::contactDistance);
  }
};

// Softens a limit: 0 spring means a hard limit.
struct SoftJointLimitSpring {
  float spring = 0;
  float damper = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("spring", &SoftJointLimitSpring::spring);
    f.Field("damper", &SoftJointLimitSpring::damper);
  }
};

// A spring-damper drive towards the joint's target: force = spring·(target − x) +
// damper·(targetVelocity − v), never above maximumForce.
struct JointDrive {
  float positionSpring = 0;
  float positionDamper = 0;
  float maximumForce = FLT_MAX;

  bool active() const { return (positionSpring > 0 || positionDamper > 0) && maximumForce > 0; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("positionSpring", &JointDrive::positionSpring);
    f.Field("positionDamper", &JointDrive::positionDamper);
    f.Field("maximumForce", &JointDrive::maximumForce);
  }
};

// A hinge's angle range in degrees.
struct JointLimits {
  float min = 0;
  float max = 0;
  float bounciness = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("min", &JointLimits::min);
    f.Field("max", &JointLimits::max);
    f.Field("bounciness", &JointLimits::bounciness);
  }
};

// A spring towards targetPosition (degrees for a hinge, metres for a wheel's suspension, where
// it is the rest point as a fraction of the travel).
struct JointSpring {
  float spring = 0;
  float damper = 0;
  float targetPosition = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("spring", &JointSpring::spring);
    f.Field("damper", &JointSpring::damper);
    f.Field("targetPosition", &JointSpring::targetPosition);
  }
};

// A hinge motor: reaches targetVelocity (degrees per second) with at most `force` (N·m).
struct JointMotor {
  float targetVelocity = 0;
  float force = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("targetVelocity", &JointMotor::targetVelocity);
    f.Field("force", &JointMotor::force);
  }
};

}  // namespace engine
