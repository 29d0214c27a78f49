#pragma once
// One physical muscle of a puppet: a body, jointed (ConfigurableJoint on the body's object) to its
// parent muscle, that follows a target bone of the animated skeleton. The template sets the body,
// the target, the parent index, the group and the multipliers; the rest is the puppet's own run
// time state, rebuilt whenever the puppet sets its muscles up.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/PuppetTypes.h"

namespace engine {

struct Muscle {
  Handle<Rigidbody> rigidbody;
  Handle<Transform> target;
  int parentIndex = -1;  // -1 for the root muscle
  MuscleGroup group = MuscleGroup::Hips;
  float pinWeightMultiplier = 1;
  float muscleWeightMultiplier = 1;
  float damperMultiplier = 1;

  // ---- run time (not serialized)
  int index = -1;
  Handle<ConfigurableJoint> joint;       // to the parent muscle; null for the root
  std::vector<Handle<Collider>> colliders;
  std::vector<int> children;
  // The vector from the body's centre of mass to where the target puts it, divided by the step
  // (m/s), while the muscle is pinned; zero otherwise.
  Vector3 positionOffset{0};
  bool isDisconnected = false;
  bool jointCut = false;  // its own joint was cut by a sever; it stays off
  // Set each step by the puppet's active behaviour (1 = untouched).
  float behaviourPinWeight = 1;
  float behaviourMuscleWeight = 1;

  // The body's pose in its target's frame, taken at set-up, so a body need not sit on its bone.
  Vector3 positionInTarget{0};
  Quaternion rotationInTarget{1, 0, 0, 0};
  // The body's rotation relative to its parent body when the joint was set up (the joint's rest).
  Quaternion restRelativeRotation{1, 0, 0, 0};
  // Where the animated target puts the body (world) as read after the animator and IK this frame,
  // and as read the frame before.
  Vector3 readBodyPosition{0};
  Quaternion readBodyRotation{1, 0, 0, 0};
  Vector3 previousReadPosition{0};
  Quaternion previousReadRotation{1, 0, 0, 0};
  // Where the target wants the body at the current physics step: the steps of a frame move it
  // from the previous read to the last one, so a long frame does not make it jump.
  Vector3 targetBodyPosition{0};
  Quaternion targetBodyRotation{1, 0, 0, 0};
  // The target's speed between the two reads.
  Vector3 targetVelocity{0};
  // The target bone's animated local pose, restored before the animator runs after a write-back.
  Vector3 animatedLocalPosition{0};
  Quaternion animatedLocalRotation{1, 0, 0, 0};
  bool targetWritten = false;
  // The drive settings last handed to the joint (they wake the bodies, so unchanged ones are skipped).
  Quaternion appliedDriveTarget{0, 0, 0, 0};
  float appliedSpring = -1;
  float appliedDamper = -1;

  Rigidbody* body() const { return rigidbody.Get(); }
  // The pinned weight the puppet applied last step (pin weight × multipliers), 0 when unpinned.
  float appliedPinWeight = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("rigidbody", &Muscle::rigidbody);
    f.Field("target", &Muscle::target);
    f.Field("parentIndex", &Muscle::parentIndex);
    f.Field("group", &Muscle::group);
    f.Field("pinWeightMultiplier", &Muscle::pinWeightMultiplier);
    f.Field("muscleWeightMultiplier", &Muscle::muscleWeightMultiplier);
    f.Field("damperMultiplier", &Muscle::damperMultiplier);
  }
};

}  // namespace engine
