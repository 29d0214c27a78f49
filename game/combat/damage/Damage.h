#pragma once
// One harm, as every weapon, reactor, contact and explosion hands it to whatever it reached: an
// amount (a float; health truncates it toward zero when it subtracts), who caused it, where, and
// its kind. A value record, copied wherever it goes.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"

namespace bonebox {

// The numbers are stored in data files, so they never change.
enum class DamageType : int32_t { Punch = 0, Hit = 1, Pierce = 2, Cut = 3, None = 4, Explosion = 5, Shot = 6 };

// Requested consequences; carried along for later consumers, read by nothing yet.
enum class DamageConsequence : int32_t { Bleeding = 0, KnockOut = 1 };

struct Damage {
  float DamageCount = 0;
  engine::Handle<engine::Transform> DamageSender;
  engine::Handle<engine::Collider> Collider;
  bonebox::DamageType DamageType = bonebox::DamageType::None;
  std::vector<DamageConsequence> DamageConsequences;
  engine::Vector3 Position{0};
  engine::Vector3 Normal{0};

  Damage() = default;
  explicit Damage(float count) : DamageCount(count) {}
  Damage(float count, engine::Transform* sender, engine::Collider* collider, bonebox::DamageType type,
         std::vector<DamageConsequence> consequences, const engine::Vector3& position, const engine::Vector3& normal)
      : DamageCount(count),
        DamageSender(sender),
        Collider(collider),
        DamageType(type),
        DamageConsequences(std::move(consequences)),
        Position(position),
        Normal(normal) {}
};

// Float toward zero, as health subtracts it.
int32_t TruncateDamage(float amount);

}  // namespace bonebox
