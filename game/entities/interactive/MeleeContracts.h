#pragma once
// The melee vocabulary: a hittable (a blade, a fist, a saw) reports the first thing it touches
// during a swing as a HitData; a hitter is the character that swings it.
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

class CollidersContainer;

struct HitData {
  engine::Vector3 Point{0};
  engine::Vector3 Normal{0};
  engine::Collider* Collider = nullptr;

  HitData() = default;
  HitData(const engine::Vector3& point, const engine::Vector3& normal, engine::Collider* collider)
      : Point(point), Normal(normal), Collider(collider) {}
};

class IHittable {
 public:
  virtual ~IHittable() = default;
  engine::Event<HitData> Hitted;
  virtual engine::Rigidbody* Rigidbody() const = 0;
  // True when a hit was found and reported; colliders of `ignoreColliders` (the holder's own
  // body) never count.
  virtual bool Hit(const CollidersContainer* ignoreColliders) = 0;
};

}  // namespace bonebox
