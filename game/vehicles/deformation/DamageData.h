#pragma once
// One queued damage request on a vehicle's deformer, and the largest damage one physics step
// gathers for one part (so that several dents in a step hurt a part once, by the strongest).
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "game/vehicles/damage/DamageableObject.h"

namespace bonebox {

struct DamageData {
  engine::Vector3 DamagePoint{0};
  engine::Vector3 DamageForce{0};
  engine::Vector3 SurfaceNormal{0};
  float MassFactor = 1;
  float DamageMultiplier = 1;
  bool FromStayCollision = false;
};

struct DamageableObjectData {
  engine::Handle<Korvel::DamageableObject> DamageableObject;
  float Damage = 0;

  explicit DamageableObjectData(Korvel::DamageableObject* part) : DamageableObject(part) {}
  void TrySetMaxDamage(float damage) {
    if (damage > Damage) Damage = damage;
  }
  void ApplyDamage() {
    if (Damage > 0)
      if (Korvel::DamageableObject* part = DamageableObject.Get()) part->SetDamage(Damage);
    Damage = 0;
  }
};

}  // namespace bonebox
