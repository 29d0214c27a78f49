#pragma once
// One end of a physical connection (a weld or a rope): the entity, its body and collider, and
// the connection point in the body's space.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

class InteractableObject;

struct ConnectPoint {
  engine::Handle<bonebox::InteractableObject> InteractableObject;
  engine::Handle<engine::Rigidbody> Rigidbody;
  engine::Handle<engine::Collider> Collider;
  engine::Vector3 LocalConnectionPoint{0};

  // The connection point in world space (the local point itself when the body is gone).
  engine::Vector3 WorldConnectionPoint() const {
    const engine::Rigidbody* body = Rigidbody.Get();
    return body ? body->transform().TransformPoint(LocalConnectionPoint) : LocalConnectionPoint;
  }
};

}  // namespace bonebox
