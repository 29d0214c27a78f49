#pragma once
// What an enemy firearm's projectile does when it strikes: the first body it meets that can be
// damaged (a character's body part, a damageable prop) takes `_damage` as a shot, and the
// projectile is gone at the end of the frame. Whatever else it strikes (the ground, a wall) it
// bounces off and keeps its lifetime, so a miss lies about for a moment instead of vanishing.
#include "engine/core/Component.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class EnemyBullet : public engine::Component, public engine::ICollisionHandler {
 public:
  bool Spent() const { return _spent; }
  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_damage", &EnemyBullet::_damage);
  }

 private:
  float _damage = 10;
  bool _spent = false;
};

}  // namespace bonebox
