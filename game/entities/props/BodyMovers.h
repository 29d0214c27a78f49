#pragma once
// Components that drive a body towards a pose in every physics step: a blend towards a target,
// a kinematic copy of a target's pose, a platform shuttling between two points, and a joint's
// target following a transform.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

// Blends from the current pose towards the target's by `_blend` × step time per step (so the
// body eases in). It blends from the start; StartLerp and StopLerp also switch kinematic on/off.
class RigidbodyLerp : public engine::Component {
 public:
  void StartLerp();
  void StopLerp();
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("target", &RigidbodyLerp::target);
    f.Field("rigidbody", &RigidbodyLerp::rigidbody);
    f.Field("_blend", &RigidbodyLerp::_blend);
    f.Field("lerping", &RigidbodyLerp::lerping);
  }

  engine::Handle<engine::Transform> target;
  engine::Handle<engine::Rigidbody> rigidbody;
  bool lerping = true;

 private:
  float _blend = 1;
};

class RigidbodyMoveLocal : public engine::Component {
 public:
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Rigidbody", &RigidbodyMoveLocal::Rigidbody);
    f.Field("Target", &RigidbodyMoveLocal::Target);
    f.Field("helper", &RigidbodyMoveLocal::helper);
  }

  engine::Handle<engine::Rigidbody> Rigidbody;
  engine::Handle<engine::Transform> Target;
  engine::Handle<engine::Transform> helper;
};

// A moving platform: from start to end and back at `Speed` metres per second, for ever. The two
// points are in the parent's space when the object has a parent, else in world space.
class MoveRB : public engine::Component {
 public:
  // Squared distance under which the body counts as arrived.
  static constexpr float kArrived = 1e-10f;

  void Start() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("StartPosition", &MoveRB::StartPosition);
    f.Field("EndPosition", &MoveRB::EndPosition);
    f.Field("Speed", &MoveRB::Speed);
    f.Field("UseRBMovePosition", &MoveRB::UseRBMovePosition);
  }

  engine::Vector3 StartPosition{0};
  engine::Vector3 EndPosition{0};
  float Speed = 10;
  bool UseRBMovePosition = false;
  engine::Vector3 GlobalStartPosition{0};
  engine::Vector3 GlobalEndPosition{0};
  engine::Vector3 TargetPosition{0};
  engine::Handle<engine::Rigidbody> RB;
};

class SetJointTarget : public engine::Component {
 public:
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_target", &SetJointTarget::_target);
    f.Field("_configurableJoint", &SetJointTarget::_configurableJoint);
  }

 private:
  engine::Handle<engine::Transform> _target;
  engine::Handle<engine::ConfigurableJoint> _configurableJoint;
};

}  // namespace bonebox
