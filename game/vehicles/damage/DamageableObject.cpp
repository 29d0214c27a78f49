/*
 * Keeps a part's health, its share of the starting health and the events raised when either
 * changes. Awake records the starting health, which percentages and restoring depend on. SetDamage
 * and Kill both end in the virtual DoDeath, after the death event.
 */
#include "game/vehicles/damage/DamageableObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/serialization/Registration.h"

namespace bonebox::Korvel {

void DamageableObject::Awake() {
  InitDamageObject();
  _localCenterPoint = CalculateLocalCenterPoint();
}

void DamageableObject::InitDamageObject() {
  // Without this guard a later call would take already damaged health as the starting value.
  if (_isInited) return;
  _isInited = true;
  _initHealth = _health;
  _healthPercent = 1;
}

float DamageableObject::PercentOf(float health) const {
  // A part authored with no health has no meaningful share left: read it as none.
  if (_initHealth == 0) return 0;
  return std::clamp(health / _initHealth, 0.0f, 1.0f);
}

float DamageableObject::GetClampedDamage(float damage) const { return std::clamp(damage, 0.0f, _maxDamage); }

void DamageableObject::SetDamage(float damage) {
  // With health 100 and a cap of 40, a hit of 60 leaves 60 health and a share of 0.6. Negative
  // damage becomes 0, so it cannot heal.
  damage = GetClampedDamage(damage);
  if (_health <= 0) return;
  _health -= damage;
  _healthPercent = PercentOf(_health);
  OnChangeHealthAction.Raise(-damage);
  if (_health <= 0) {
    OnDeathAction.Raise();
    DoDeath();
  }
}

void DamageableObject::Kill() {
  if (IsDead()) return;
  // Raised before the health is cleared, so listeners still read the old value here, unlike in
  // SetDamage.
  OnChangeHealthAction.Raise(-_health);
  _healthPercent = 0;
  _health = 0;
  OnDeathAction.Raise();
  DoDeath();
}

void DamageableObject::RestoreObject() {
  if (_health == _initHealth) return;
  const float change = _initHealth - _health;
  _health = _initHealth;
  _healthPercent = 1;
  OnChangeHealthAction.Raise(change);
}

engine::Vector3 DamageableObject::CalculateLocalCenterPoint() {
  // The first result is kept, so later changes to the mesh do not move the centre.
  if (_localCenterPointIsCalculated) return _localCenterPoint;
  _localCenterPointIsCalculated = true;
  auto* filter = GetComponent<engine::MeshFilter>();
  const engine::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
  if (!mesh || mesh->vertexCount() == 0) return _localCenterPoint = engine::Vector3(0);
  engine::Vector3 sum(0);
  for (const engine::Vector3& v : mesh->vertices()) sum += v;
  return _localCenterPoint = sum / static_cast<float>(mesh->vertexCount());
}

void MoveableDO::Awake() {
  DamageableObject::Awake();
  _initialPos = transform().localPosition();
}

void MoveableDO::RestoreObject() {
  DamageableObject::RestoreObject();
  transform().SetLocalPosition(_initialPos);
}

void MoveableDO::MoveObject(const engine::Vector3& damageVelocity) {
  // Shoves add up in the parent's space until RestoreObject returns to the position saved in
  // Awake.
  transform().SetLocalPosition(transform().localPosition() + damageVelocity);
}

ENGINE_REGISTER_COMPONENT(DamageableObject, "bonebox.Korvel.DamageableObject")
ENGINE_REGISTER_TYPE(MoveableDO, "bonebox.Korvel.MoveableDO", ::engine::Component, DamageableObject)

}  // namespace bonebox::Korvel
