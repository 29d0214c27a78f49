#pragma once
// The value records a joint-parameters asset is written in. Each turns into the engine's record
// of the same kind when the asset is copied onto a joint.
#include "engine/math/Types.h"
#include "engine/physics/JointTypes.h"

namespace bonebox {

// Softens a limit: 0 spring keeps it hard.
struct SoftJointLimitSpringParameter {
  float Spring = 0;
  float Damper = 0;

  engine::SoftJointLimitSpring ToSpring() const { return {Spring, Damper}; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Spring", &SoftJointLimitSpringParameter::Spring);
    f.Field("Damper", &SoftJointLimitSpringParameter::Damper);
  }
};

// A distance (metres) or an angle (degrees), its bounce and how early it starts to act.
struct SoftJointLimitParameter {
  float Limit = 0;
  float Bounciness = 0;
  float ContactDistance = 0;

  engine::SoftJointLimit ToLimit() const { return {Limit, Bounciness, ContactDistance}; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Limit", &SoftJointLimitParameter::Limit);
    f.Field("Bounciness", &SoftJointLimitParameter::Bounciness);
    f.Field("ContactDistance", &SoftJointLimitParameter::ContactDistance);
  }
};

// A spring-damper drive. The default maximum force is the float nearest 3.402823e38, just below
// the largest finite float, the value content has always carried.
struct JointDriveParameter {
  static constexpr float kDefaultMaximumForce = 3.402823e38f;

  float PositionSpring = 0;
  float PositionDumper = 0;  // the drive's damper
  float MaximumForce = kDefaultMaximumForce;

  engine::JointDrive ToDrive() const { return {PositionSpring, PositionDumper, MaximumForce}; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("PositionSpring", &JointDriveParameter::PositionSpring);
    f.Field("PositionDumper", &JointDriveParameter::PositionDumper);
    f.Field("MaximumForce", &JointDriveParameter::MaximumForce);
  }
};

// A rotation written as its four components (identity by default).
struct QuaternionParameter {
  float X = 0;
  float Y = 0;
  float Z = 0;
  float W = 1;

  engine::Quaternion ToQuaternion() const { return engine::Quaternion(W, X, Y, Z); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("X", &QuaternionParameter::X);
    f.Field("Y", &QuaternionParameter::Y);
    f.Field("Z", &QuaternionParameter::Z);
    f.Field("W", &QuaternionParameter::W);
  }
};

}  // namespace bonebox
