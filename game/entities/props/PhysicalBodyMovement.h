#pragma once
// Rolls a ball-shaped body towards a target by spinning it: each physics step its spin grows
// about the axis that rolls it towards `_movementTarget`, and towards `_backMovementTarget` (kept
// under `_planeProject` at the body's height) too once it strays farther than
// `_distanceToStartBackForce`; near the target its rotation is frozen so it stops.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

class PhysicalBodyMovement : public engine::Component {
 public:
  // The body's reference point sits this far under its centre.
  static constexpr float kGroundOffset = 0.1f;

  void Update() override;
  void FixedUpdate() override;
  const engine::Vector3& MovingDirection() const { return movingDirection; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_planeProject", &PhysicalBodyMovement::_planeProject);
    f.Field("_movementTarget", &PhysicalBodyMovement::_movementTarget);
    f.Field("_backMovementTarget", &PhysicalBodyMovement::_backMovementTarget);
    f.Field("_selfRigidbody", &PhysicalBodyMovement::_selfRigidbody);
    f.Field("_torqueForce", &PhysicalBodyMovement::_torqueForce);
    f.Field("_backTorqueForce", &PhysicalBodyMovement::_backTorqueForce);
    f.Field("_distanceToStop", &PhysicalBodyMovement::_distanceToStop);
    f.Field("_distanceToStartBackForce", &PhysicalBodyMovement::_distanceToStartBackForce);
  }

 private:
  engine::Handle<engine::Transform> _planeProject;
  engine::Handle<engine::Transform> _movementTarget;
  engine::Handle<engine::Transform> _backMovementTarget;
  engine::Handle<engine::Rigidbody> _selfRigidbody;
  float _torqueForce = 0;
  float _backTorqueForce = 0;
  float _distanceToStop = 0;
  float _distanceToStartBackForce = 0;
  engine::Vector3 movingDirection{0};
  engine::Vector3 oldMovingDirection{0};
};

}  // namespace bonebox
