/*
 * Casts a ray between the projectile's positions on consecutive physics steps and turns the first
 * hit into damage, a push and the projectile's removal. FixedUpdate keeps the last position and
 * hands a hit to Strike, which latches _spent.
 */
#include "game/combat/enemy/EnemyBullet.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/combat/damage/Damage.h"
#include "game/combat/damage/DamageContracts.h"

namespace bonebox {

void EnemyBullet::FixedUpdate() {
  // Several physics steps can run within one frame, before the object is gone; this keeps a later
  // one from striking again.
  if (_spent) return;
  const engine::Vector3 now = transform().position();
  // The first step has no earlier position, so it only records one.
  if (_flying) {
    const engine::Vector3 stretch = now - _lastPosition;
    const float length = glm::length(stretch);
    engine::RaycastHit hit;
    // The length check also keeps the division from meeting zero when the projectile has not
    // moved.
    if (length > 1e-5f && engine::Physics::Raycast(_lastPosition, stretch / length, hit, length, _layerMask,
                                                   engine::QueryTriggerInteraction::Ignore)) {
      Strike(hit, stretch / length);
      return;
    }
  }
  _flying = true;
  _lastPosition = now;
}

void EnemyBullet::Strike(const engine::RaycastHit& hit, const engine::Vector3& direction) {
  _spent = true;
  engine::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
  if (IDamageable* damageable = body ? body->gameObject().GetComponent<IDamageable>() : nullptr) {
    damageable->TakeDamage(Damage(_damage, &transform(), hit.collider, DamageType::Shot, {}, hit.point, hit.normal));
    // The direction has unit length, so the push is the same at any speed.
    body->AddForceAtPosition(direction * 0.5f, hit.point, engine::ForceMode::Impulse);
  }
  engine::Engine::Current().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(EnemyBullet, "bonebox.EnemyBullet")

}  // namespace bonebox
