#pragma once
// Keeps ragdolls from stopping a car: when the car's body begins touching a muscle of a ragdoll
// character (not a giant), the car gets back the velocity it had at the last physics step, and
// the ragdoll is switched to its active mode so it reacts to the hit physically.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

class VehiclePuppetCollision : public engine::Component, public engine::ICollisionHandler {
 public:
  // A collider scaled beyond this along x belongs to a giant, which the car does not plough through.
  static constexpr float kGiantScale = 2;

  void SetBody(engine::Rigidbody* body) { _rigidbody = body; }
  engine::Vector3 StoredVelocity() const { return _velocity; }

  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &VehiclePuppetCollision::_rigidbody);
  }

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Vector3 _velocity{0};
};

}  // namespace bonebox
