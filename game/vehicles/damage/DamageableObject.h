#pragma once
// The float health of a breakable vehicle part: a cap on a single hit, a death that each kind of
// part implements, and a restore that gives the health back. Moveable parts can also be shoved
// out of place by a crash and put back on restore.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"

namespace bonebox::Korvel {

class DamageableObject : public engine::Component {
 public:
  engine::Event<float> OnChangeHealthAction;
  engine::Event<> OnDeathAction;

  float Health() const { return _health; }
  float MaxDamage() const { return _maxDamage; }
  float InitHealth() const { return _initHealth; }
  float HealthPercent() const { return _healthPercent; }
  bool IsInited() const { return _isInited; }
  bool IsDead() const { return _health <= 0; }
  void SetHealth(float health) { _health = health; }
  void SetMaxDamage(float maxDamage) { _maxDamage = maxDamage; }

  void Awake() override;
  virtual void InitDamageObject();
  virtual void SetDamage(float damage);
  virtual void DoDeath() {}
  virtual void RestoreObject();
  void Kill();
  float GetClampedDamage(float damage) const;
  // The mean of the object's mesh vertices in its own space, computed once (zero without a mesh).
  engine::Vector3 CalculateLocalCenterPoint();
  engine::Vector3 LocalCenterPoint() { return CalculateLocalCenterPoint(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Health", &DamageableObject::_health);
    f.Field("MaxDamage", &DamageableObject::_maxDamage);
  }

 protected:
  // Health over the starting health, 0 when the part started with none.
  float PercentOf(float health) const;

 private:
  float _health = 100;
  float _maxDamage = std::numeric_limits<float>::infinity();
  bool _isInited = false;
  float _initHealth = 0;
  float _healthPercent = 0;
  bool _localCenterPointIsCalculated = false;
  engine::Vector3 _localCenterPoint{0};
};

class MoveableDO : public DamageableObject {
 public:
  engine::Vector3 InitialPos() const { return _initialPos; }
  void Awake() override;
  void RestoreObject() override;
  virtual void MoveObject(const engine::Vector3& damageVelocity);

 private:
  engine::Vector3 _initialPos{0};
};

}  // namespace bonebox::Korvel
