#pragma once
// On a moving part of a trap: a character it strikes faster than `_minimumSpeed` loses its
// balance and falls as a ragdoll. Without it a kinematic blade only shoves the character's
// walking capsule, and the character slides aside still standing.
#include "engine/core/Component.h"
#include "engine/physics/CollisionHandlers.h"

namespace bonebox {

class KnockDownOnImpact : public engine::Component, public engine::ICollisionHandler {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_minimumSpeed", &KnockDownOnImpact::_minimumSpeed);
  }

 private:
  float _minimumSpeed = 2;
};

}  // namespace bonebox
