/*
 * Moves bodies towards a pose by a fraction of the gap, by copying a target, or at a set speed
 * between two points; these work in FixedUpdate and skip the step while a needed reference is
 * missing. The joint's target is set in Update instead. The shuttling platform relies on Start for
 * its world points and body.
 */
#include "game/entities/props/BodyMovers.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void RigidbodyLerp::StartLerp() {
  if (rigidbody) rigidbody->SetIsKinematic(true);
  lerping = true;
}

void RigidbodyLerp::StopLerp() {
  lerping = false;
  if (rigidbody) rigidbody->SetIsKinematic(false);
}

void RigidbodyLerp::FixedUpdate() {
  if (!lerping || !rigidbody || !target) return;
  // A blend of 5 and a step of 0.02 give 0.1, a tenth of the remaining gap; the clamp stops a long
  // step from overshooting.
  const float t = std::clamp(_blend * engine::Time::deltaTime(), 0.0f, 1.0f);
  rigidbody->MovePosition(glm::mix(rigidbody->position(), target->position(), t));
  rigidbody->MoveRotation(glm::slerp(rigidbody->rotation(), target->rotation(), t));
}

void RigidbodyMoveLocal::FixedUpdate() {
  if (!Rigidbody || !Target || !helper) return;
  helper->SetPositionAndRotation(Target->position(), Target->rotation());
  Rigidbody->MovePosition(helper->position());
  Rigidbody->MoveRotation(helper->rotation());
}

void MoveRB::Start() {
  // The points are converted once, so a parent that moves later does not carry the path along.
  engine::Transform* parent = transform().parent();
  GlobalStartPosition = parent ? parent->TransformPoint(StartPosition) : StartPosition;
  GlobalEndPosition = parent ? parent->TransformPoint(EndPosition) : EndPosition;
  RB = GetComponent<engine::Rigidbody>();
  if (RB) RB->SetPosition(GlobalStartPosition);
  transform().SetPosition(GlobalStartPosition);
  TargetPosition = GlobalEndPosition;
}

void MoveRB::FixedUpdate() {
  if (!RB) return;
  const engine::Vector3 at = RB->position();
  const engine::Vector3 toTarget = TargetPosition - at;
  if (glm::dot(toTarget, toTarget) < kArrived) {
    TargetPosition = TargetPosition == GlobalStartPosition ? GlobalEndPosition : GlobalStartPosition;
  }
  const engine::Vector3 left = TargetPosition - at;
  const float distance = glm::length(left);
  const float step = Speed * engine::Time::fixedDeltaTime();
  // At speed 10 and a step of 0.02 the body moves 0.2; with 0.15 left it takes the target itself,
  // so it does not overshoot and swing around the end point.
  const engine::Vector3 next = distance <= step || distance <= 0 ? TargetPosition : at + left / distance * step;
  if (UseRBMovePosition)
    RB->MovePosition(next);
  else
    RB->SetPosition(next);
}

void SetJointTarget::Update() {
  if (_target && _configurableJoint) _configurableJoint->SetTargetPosition(_target->position());
}

ENGINE_REGISTER_COMPONENT(RigidbodyLerp, "bonebox.RigidbodyLerp")
ENGINE_REGISTER_COMPONENT(RigidbodyMoveLocal, "bonebox.RigidbodyMoveLocal")
ENGINE_REGISTER_COMPONENT(MoveRB, "bonebox.MoveRB")
ENGINE_REGISTER_COMPONENT(SetJointTarget, "bonebox.SetJointTarget")

}  // namespace bonebox
