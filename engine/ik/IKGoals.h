#pragma once
// The records the IK components are set up with: effectors (where a hand, foot or the body
// should be), bend goals (which way an elbow or knee points) and limbs (three bones).
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace engine {

// A goal for an end bone: the target's pose when there is a target, else `position` and
// `rotation` (world space). Weights run 0 (animated pose) to 1 (the goal).
struct IKEffector {
  Handle<Transform> target;
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  float positionWeight = 0;
  float rotationWeight = 0;

  Vector3 GoalPosition() const { return target ? target->position() : position; }
  Quaternion GoalRotation() const { return target ? target->rotation() : rotation; }
  bool active() const { return positionWeight > 0 || rotationWeight > 0; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("target", &IKEffector::target);
    f.Field("position", &IKEffector::position);
    f.Field("rotation", &IKEffector::rotation);
    f.Field("positionWeight", &IKEffector::positionWeight);
    f.Field("rotationWeight", &IKEffector::rotationWeight);
  }
};

// The point a limb's middle joint bends toward.
struct IKBendGoal {
  Handle<Transform> target;
  float weight = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("target", &IKBendGoal::target);
    f.Field("weight", &IKBendGoal::weight);
  }
};

struct IKLimb {
  Handle<Transform> upper;
  Handle<Transform> middle;
  Handle<Transform> end;

  bool complete() const { return upper && middle && end; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("upper", &IKLimb::upper);
    f.Field("middle", &IKLimb::middle);
    f.Field("end", &IKLimb::end);
  }
};

}  // namespace engine
