#pragma once
// The earlier generation of explosion types, kept beside the current ones for templates that
// still carry their reactors. Its records have the current ones' shapes but are types of their
// own, and nothing in the game implements its IExplodeable: its reactors sit on templates and
// stay inert unless something hands them an explosive.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace bonebox::explodeable {

enum class ExplodePositionType : int32_t { Land = 0, Air = 1 };

struct ExplosionContact {
  engine::Rigidbody* Rigidbody = nullptr;
  engine::Collider* Collider = nullptr;
  engine::Vector3 ContactPosition{0};
  engine::Vector3 ContactNormal{0};
  engine::Vector3 ExplosionCenter{0};
  float DistanceToExplosionCenter = 0;
};

struct ExplosionData {
  engine::Vector3 ExplosionPosition{0};
  float ExplosionRadius = 0;
  std::vector<ExplosionContact> ExplosionContacts;
  explodeable::ExplodePositionType ExplodePositionType = explodeable::ExplodePositionType::Land;
};

class IExplodeable {
 public:
  virtual ~IExplodeable() = default;
  engine::Event<const ExplosionData&> Exploded;
  virtual void Explode() = 0;
};

// The base of the older reactors: components subscribed to an explosive from Init to Dispose.
class ExplosionReactor : public engine::Component, public IReactor<IExplodeable> {
 public:
  void Init(IExplodeable* explodeable) override;
  void Dispose() override;
  void OnDestroy() override { Dispose(); }
  virtual void ExplodedReact(const ExplosionData& data) = 0;

 protected:
  IExplodeable* _explodeable = nullptr;

 private:
  engine::SubscriptionToken _token;
};

}  // namespace bonebox::explodeable
