#pragma once
// One explosion as its reactors see it, and the explosive that raises it. An explosive applies
// nothing itself: every effect (push, damage, torn limbs, knock-downs, sound, fireball) is one
// reactor listening to Exploded.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "game/entities/interactive/EntityCapabilities.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace bonebox {

// Stored in templates and saves by number.
enum class ExplodePositionType : int32_t { Land = 0, Air = 1 };

// One collider with a body in reach. A body reached through two colliders is listed twice:
// reactors that act once per body remove the repeats themselves.
struct ExplosionContact {
  engine::Rigidbody* Rigidbody = nullptr;
  engine::Collider* Collider = nullptr;
  // The collider's point closest to the centre.
  engine::Vector3 ContactPosition{0};
  // Centre minus ContactPosition, deliberately not normalised: its length is the distance, and
  // it is zero when the centre lies inside the collider.
  engine::Vector3 ContactNormal{0};
  engine::Vector3 ExplosionCenter{0};
  float DistanceToExplosionCenter = 0;
};

struct ExplosionData {
  engine::Vector3 ExplosionPosition{0};
  float ExplosionRadius = 0;
  std::vector<ExplosionContact> ExplosionContacts;
  bonebox::ExplodePositionType ExplodePositionType = bonebox::ExplodePositionType::Air;
};

// Explode() makes one whole explosion per call, from the current centre and parameters.
class IExplodeable : public IDetonatable {
 public:
  engine::Event<const ExplosionData&> Exploded;
};

}  // namespace bonebox
