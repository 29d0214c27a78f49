#pragma once
// What an enemy firearm's projectile does on its way: each physics step it looks along the stretch
// it flew in the last one, and the first thing there ends its flight. A body that can be damaged
// (a character's body part, a damageable prop) takes `_damage` as a shot; whatever it was, the
// projectile is gone at the end of the frame. Its own collider is a trigger and it skips the
// ignore-raycast layer, so it passes through the capsules that characters walk in instead of
// glancing off them, and a fast shot never tunnels through a thin limb between two steps.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class EnemyBullet : public engine::Component {
 public:
  bool Spent() const { return _spent; }
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_damage", &EnemyBullet::_damage);
    f.Field("_layerMask", &EnemyBullet::_layerMask);
  }

 private:
  void Strike(const engine::RaycastHit& hit, const engine::Vector3& direction);

  float _damage = 10;
  int _layerMask = engine::Physics::kDefaultRaycastLayers;
  bool _spent = false;
  bool _flying = false;
  engine::Vector3 _lastPosition{0};
};

}  // namespace bonebox
