/*
 * Builds the muscles, tunes them and drives them each physics step. Set-up has an order:
 * CreatePhysicalMuscules, then BindBonesWithMuscleGroups, then a parameter set-up, because
 * creating empties the groups and parameters reach only muscles held by a group. Groups hold
 * copies of the muscles, which reach the same joints and bodies through handles but have their own
 * start rotation and pin power. FixedUpdate reads those two values from the main list, so a change
 * made to a group's copy does not affect the motion.
 */
#include "game/characters/skeleton/PhysicalBonesBlender.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace bonebox {
namespace {

// The angular velocity that turns `from` into `to` over `dt` seconds, the short way round.
engine::Vector3 AngularVelocityToward(const engine::Quaternion& from, const engine::Quaternion& to, float dt) {
  // Multiplying on the left makes this a turn about world axes: turn * from gives to.
  engine::Quaternion turn = to * engine::math::Inverse(from);
  // A quaternion and its negative are the same rotation; with w at -0.707 the angle below would
  // come out as 270 degrees instead of 90 the other way.
  if (turn.w < 0) turn = -turn;
  // Rounding can push w just past 1, where acos gives NaN, hence the clamp. For a quarter turn w
  // is 0.707 and the angle 1.571, so over 0.02 s the speed is about 78.5 radians per second.
  const float angle = 2.0f * std::acos(std::clamp(turn.w, -1.0f, 1.0f));
  const engine::Vector3 axis(turn.x, turn.y, turn.z);
  const float length = glm::length(axis);
  // A turn this small has no usable axis to normalise, and a zero dt would divide by zero.
  if (length < 1e-6f || dt <= 0) return engine::Vector3(0);
  return axis / length * (angle / dt);
}

}  // namespace

// A skeleton already set is kept; otherwise the one on this object is used, if there is one.
void PhysicalBonesBlender::Awake() {
  if (!_physicalSkeleton.Get()) _physicalSkeleton = gameObject().GetComponent<PhysicalSkeletonData>();
}

// Starts by removing the earlier muscles, so calling it again does not stack joints. Without a
// skeleton it therefore leaves no muscles at all.
void PhysicalBonesBlender::CreatePhysicalMuscules() {
  DestroyPhysicalMuscules();
  const PhysicalSkeletonData* skeleton = _physicalSkeleton.Get();
  if (!skeleton) return;
  for (const BonesPair& pair : skeleton->BonesPairs()) {
    engine::Transform* physical = pair.PhysicalTransform();
    if (!physical || std::find(_allowedBones.begin(), _allowedBones.end(), pair.BoneType()) == _allowedBones.end())
      continue;
    // The joint moves the bone's own body: that is the body the muscle records, and it is the one
    // DestroyPhysicalMuscules takes away again.
    engine::GameObject& object = physical->gameObject();
    engine::Rigidbody* own = object.GetComponent<engine::Rigidbody>();
    if (!own) own = object.AddComponent<engine::Rigidbody>();
    engine::Rigidbody* above = nullptr;
    // Walks up from the parent and stops at the first body, passing over bones without one; bodies
    // added earlier in this loop count. If none is found, the joint's connected body is left
    // unset.
    for (engine::Transform* up = physical->parent(); up && !above; up = up->parent())
      above = up->gameObject().GetComponent<engine::Rigidbody>();
    auto* joint = object.AddComponent<engine::ConfigurableJoint>();
    if (above) joint->SetConnectedBody(above);
    PhysicalMuscle muscle;
    muscle.physicalBone = pair;
    muscle.rigidbody = own;
    muscle.configurableJoint = joint;
    // The joint targets in FixedUpdate are given relative to this rotation, so it is taken from
    // the pose in which the joint is made.
    muscle.startLocalRotation = physical->localRotation();
    _physicalMuscles.push_back(std::move(muscle));
  }
}

void PhysicalBonesBlender::DestroyPhysicalMuscules() {
  engine::Engine& engine = engine::Engine::Current();
  // Joints go before the bodies they act on.
  for (PhysicalMuscle& muscle : _physicalMuscles)
    if (engine::ConfigurableJoint* joint = muscle.configurableJoint.Get()) engine.Destroy(joint);
  for (PhysicalMuscle& muscle : _physicalMuscles)
    if (engine::Rigidbody* body = muscle.rigidbody.Get()) engine.Destroy(body);
  _physicalMuscles.clear();
  // The groups' copies refer to the joints and bodies just destroyed, so they go too; the groups
  // keep their bones and multipliers.
  for (PhysicalMuscleGroup& group : _muscleGroups) group.PhysicalMuscles.clear();
}

// Each value is the set-up's number times the group's multiplier: a spring of 300 with a
// multiplier of 0.5 gives 150. A bone listed in two groups ends up with the values of the later
// group.
void PhysicalBonesBlender::ApplySetupParametersToPjysicalMuscles(const ParametersSetup& setup) {
  for (PhysicalMuscleGroup& group : _muscleGroups) {
    const MuscleParametersMultipliers& m = group.MuscleParameretsMultipliers;
    for (PhysicalMuscle& muscle : group.PhysicalMuscles) {
      engine::ConfigurableJoint* joint = muscle.configurableJoint.Get();
      engine::Rigidbody* body = muscle.rigidbody.Get();
      if (!joint || !body) continue;
      // With linear motion locked on all three axes, the joint leaves the bone only rotation.
      joint->SetXMotion(engine::ConfigurableJointMotion::Locked);
      joint->SetYMotion(engine::ConfigurableJointMotion::Locked);
      joint->SetZMotion(engine::ConfigurableJointMotion::Locked);
      body->SetMass(m._rigidbodyMassMultiplier * setup._rigidbodyMass);
      joint->SetMassScale(m._massScaleMultiplier * setup._massScale);
      joint->SetEnablePreprocessing(setup._enablePreprocessing);
      joint->SetProjectionMode(engine::JointProjectionMode::PositionAndRotation);
      engine::JointDrive drive;
      // Despite their names, the linear values feed the rotational slerp drive.
      drive.positionSpring = m._linearSSpringMultiplier * setup._linearSSpring;
      drive.positionDamper = m._linearSDumperMultiplier * setup._linearSDumper;
      drive.maximumForce = m._linearMaxSForceMultiplier * setup._linearMaxSForce;
      joint->SetSlerpDrive(drive);
      joint->SetRotationDriveMode(engine::RotationDriveMode::Slerp);
    }
  }
}

// The first set-up with the name wins, and _currentSetup changes only when one is found.
bool PhysicalBonesBlender::ApplySetupParametersToPjysicalMusclesBySetupName(const std::string& setupName) {
  const auto found = std::find_if(_parametersSetups.begin(), _parametersSetups.end(),
                                  [&](const ParametersSetup& setup) { return setup._setupName == setupName; });
  if (found == _parametersSetups.end()) return false;
  _currentSetup = setupName;
  ApplySetupParametersToPjysicalMuscles(*found);
  return true;
}

// Refills each group from the main list, so it must run again after the muscles are rebuilt. Bones
// without a muscle are skipped.
void PhysicalBonesBlender::BindBonesWithMuscleGroups() {
  for (PhysicalMuscleGroup& group : _muscleGroups) {
    group.PhysicalMuscles.clear();
    for (engine::HumanBodyBones bone : group.BonesInGroup) {
      const auto found = std::find_if(_physicalMuscles.begin(), _physicalMuscles.end(), [bone](const PhysicalMuscle& m) {
        return m.physicalBone.BoneType() == bone;
      });
      if (found != _physicalMuscles.end()) group.PhysicalMuscles.push_back(*found);
    }
  }
}

// Takes the current local rotation as the new reference for the joint targets; muscles whose joint
// is gone keep the old one.
void PhysicalBonesBlender::OnEnable() {
  for (PhysicalMuscle& muscle : _physicalMuscles)
    if (engine::ConfigurableJoint* joint = muscle.configurableJoint.Get())
      muscle.startLocalRotation = joint->transform().localRotation();
}

void PhysicalBonesBlender::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  for (PhysicalMuscle& muscle : _physicalMuscles) {
    // The hips get no joint target, but the pin pass below still turns them.
    if (muscle.physicalBone.BoneType() == engine::HumanBodyBones::Hips) continue;
    engine::ConfigurableJoint* joint = muscle.configurableJoint.Get();
    const engine::Transform* animated = muscle.physicalBone.AnimatorTransform();
    if (joint && animated) joint->SetTargetRotationLocal(animated->localRotation(), muscle.startLocalRotation);
  }
  if (_pin)
    for (PhysicalMuscle& muscle : _physicalMuscles) Pin(muscle, dt);
}

// Turns the body by torque and, only when followPositionStrength is above 0 (it defaults to 0),
// snaps a close bone into position.
void PhysicalBonesBlender::Pin(PhysicalMuscle& muscle, float dt) {
  engine::Rigidbody* body = muscle.rigidbody.Get();
  engine::Transform* animated = muscle.physicalBone.AnimatorTransform();
  engine::Transform* physical = muscle.physicalBone.PhysicalTransform();
  if (!body || !animated || !physical) return;
  // Subtracting the present spin leaves just the missing part: if 5 is wanted and the body already
  // turns at 3 about that axis, 2 is added.
  const engine::Vector3 turn = AngularVelocityToward(body->rotation(), animated->rotation(), dt) - body->angularVelocity();
  // A velocity change does not depend on mass, so heavy and light bones respond alike. A product
  // of 1 asks for the whole correction in one step, 0.5 for half.
  body->AddTorque(turn * (_pinForce * muscle.pinPower), engine::ForceMode::VelocityChange);
  // A bone that has all but reached its animated place is put there.
  if (followPositionStrength > 0 && muscle.pinPower > 0 &&
      glm::length(animated->position() - physical->position()) < kSnapDistance)
    physical->SetPosition(animated->position());
}

// Moves the animated hips onto the physical ones, not the reverse. Pinning and the animator are
// switched off first, so neither works against the new pose; they stay off even when the hips are
// missing, and the caller must turn them on again.
void PhysicalBonesBlender::TeleportHips() {
  StopPinning();
  engine::Animator* animated = animator.Get();
  if (animated) animated->SetEnabled(false);
  const PhysicalSkeletonData* skeleton = _physicalSkeleton.Get();
  const BonesPair* hips = skeleton ? skeleton->FindPair(engine::HumanBodyBones::Hips) : nullptr;
  if (!hips || !hips->AnimatorTransform() || !hips->PhysicalTransform()) return;
  const engine::Transform* physical = hips->PhysicalTransform();
  hips->AnimatorTransform()->SetPositionAndRotation(physical->position(), physical->rotation());
}

ENGINE_REGISTER_COMPONENT(PhysicalBonesBlender, "bonebox.PhysicalBonesBlender")

}  // namespace bonebox
