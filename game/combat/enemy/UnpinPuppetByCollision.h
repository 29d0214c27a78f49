#pragma once
// Loosens a ragdoll where this body strikes it: on contact with a muscle of another puppet (a
// muscle of its own puppet, under the same parent, is left alone) the muscle takes a hit of
// `unpin` that pushes it away from the contact, `forceMultiplier` times as hard as the contact's
// impulse.
#include "engine/core/Component.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class UnpinPuppetByCollision : public engine::Component, public engine::ICollisionHandler {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("forceMultiplier", &UnpinPuppetByCollision::forceMultiplier);
    f.Field("unpin", &UnpinPuppetByCollision::unpin);
  }

 private:
  float forceMultiplier = 1;
  float unpin = 1000;
};

}  // namespace bonebox
