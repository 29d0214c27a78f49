#pragma once
// The hit-reaction vocabulary: how hard a blow landed (its force), where and on which surface, and
// what can be struck. A struck thing reports each hit to its listeners, which pick the character's
// reaction. Unrelated to a melee weapon's own hit test (game/combat/melee), which finds what a
// blade touched; these hits are what the body feels.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/math/Types.h"

namespace bonebox::hits {

enum class HitLevel : int32_t { Low = 0, Medium = 1, High = 2 };
enum class HitSide : int32_t { Back = 0, Left = 1, Right = 2, Front = 3 };
enum class HitForce : int32_t { Weak = 0, Medium = 1, Strong = 2 };

struct HitData {
  bonebox::hits::HitForce HitForce = bonebox::hits::HitForce::Weak;
  engine::Vector3 HitPoint{0};
  // The struck surface's normal at the hit point.
  engine::Vector3 HitNormal{0};

  HitData(bonebox::hits::HitForce force, const engine::Vector3& point, const engine::Vector3& normal)
      : HitForce(force), HitPoint(point), HitNormal(normal) {}
};

class IHittable {
 public:
  virtual ~IHittable() = default;
  engine::Event<IHittable*, const HitData&> Hitted;
  virtual void Hit(const HitData& data) = 0;
};

}  // namespace bonebox::hits
