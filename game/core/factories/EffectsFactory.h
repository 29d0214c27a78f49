#pragma once
// Creates effects from their records. An effect is made only when a pool has been registered for
// its record: the factory loads the record's template by address and instantiates it through the
// container at the requested pose. Nothing in the game registers pools yet, so effects are played
// by their owners through the collision-effects pools instead; the factory is bound in every
// location so that the day something registers one, the effect is created the same way.
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/math/Types.h"

namespace engine {
class DiContainer;
class GameObject;
class Transform;
}  // namespace engine

namespace bonebox {

class EffectEntity;
class IAssetProvider;
class IStaticDataService;

class IEffectsFactory {
 public:
  virtual ~IEffectsFactory() = default;
  // Completes with the effect's object, or with null when no pool serves the record.
  virtual engine::Task<engine::GameObject*> CreateEffect(const EffectEntity& effectEntity, engine::Vector3 position,
                                                         engine::Quaternion rotation, engine::Transform* parent) = 0;
};

class EffectsFactory final : public IEffectsFactory {
 public:
  EffectsFactory(engine::DiContainer& diContainer, IAssetProvider& assetProvider, IStaticDataService& staticDataService);

  // The pool that keeps the record's effects; a pool that has been destroyed serves nothing.
  void RegisterPool(const EffectEntity& effectEntity, engine::Component& pool);
  bool HasPool(const EffectEntity& effectEntity) const;

  // Faults when the record's template cannot be loaded or instantiated.
  engine::Task<engine::GameObject*> CreateEffect(const EffectEntity& effectEntity, engine::Vector3 position,
                                                 engine::Quaternion rotation, engine::Transform* parent) override;

 private:
  engine::DiContainer& _diContainer;
  IAssetProvider& _assetProvider;
  IStaticDataService& _staticDataService;
  std::unordered_map<const EffectEntity*, engine::Handle<engine::Component>> _pools;
};

}  // namespace bonebox
