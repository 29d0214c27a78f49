#include "game/combat/enemy/EnemyBullet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/combat/damage/Damage.h"
#include "game/combat/damage/DamageContracts.h"

namespace bonebox {

void EnemyBullet::OnCollisionEnter(const engine::Collision& collision) {
  if (_spent || !collision.collider) return;
  engine::Rigidbody* body = collision.collider->attachedRigidbody();
  IDamageable* damageable = body ? body->gameObject().GetComponent<IDamageable>() : nullptr;
  if (!damageable) return;
  _spent = true;
  const engine::Vector3 point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  const engine::Vector3 normal = collision.contacts.empty() ? -transform().forward() : collision.contacts.front().normal;
  damageable->TakeDamage(Damage(_damage, &transform(), collision.collider, DamageType::Shot, {}, point, normal));
  engine::Engine::Current().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(EnemyBullet, "bonebox.EnemyBullet")

}  // namespace bonebox
