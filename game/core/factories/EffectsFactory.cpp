/*
 * Makes an effect object from its record, provided RegisterPool was called for that record. The
 * pool acts only as a gate: CreateEffect instantiates a new object on each call and takes nothing
 * from the pool. The gate is checked before the load, so a record without a pool costs no asset
 * work.
 */
#include "game/core/factories/EffectsFactory.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/serialization/Template.h"
#include "game/core/catalogue/EffectEntity.h"
#include "game/core/catalogue/IAssetProvider.h"

namespace bonebox {

EffectsFactory::EffectsFactory(engine::DiContainer& diContainer, IAssetProvider& assetProvider,
                               IStaticDataService& staticDataService)
    : _diContainer(diContainer), _assetProvider(assetProvider), _staticDataService(staticDataService) {}

void EffectsFactory::RegisterPool(const EffectEntity& effectEntity, engine::Component& pool) {
  // The key is the record's address, so an equal copy of the record finds no pool. Registering the
  // same record again replaces its pool.
  _pools[&effectEntity] = &pool;
}

bool EffectsFactory::HasPool(const EffectEntity& effectEntity) const {
  auto it = _pools.find(&effectEntity);
  // An entry outlives its pool, so the handle is checked as well as the key.
  return it != _pools.end() && it->second.Get();
}

engine::Task<engine::GameObject*> EffectsFactory::CreateEffect(const EffectEntity& effectEntity,
                                                               engine::Vector3 position, engine::Quaternion rotation,
                                                               engine::Transform* parent) {
  if (!HasPool(effectEntity)) co_return nullptr;
  // Copied before the load suspends: the record is a caller's reference and is not read again
  // after this line.
  const std::string address = effectEntity.EffectPrefab;
  engine::Template* source = co_await _assetProvider.Load<engine::Template>(address);
  if (!source) throw std::runtime_error("The effect template \"" + address + "\" could not be loaded");
  engine::InstantiateOptions options;
  options.parent = parent;
  options.position = position;
  options.rotation = rotation;
  options.container = &_diContainer;
  engine::GameObject* effect = engine::Instantiate(*source, options);
  if (!effect) throw std::runtime_error("The effect template \"" + address + "\" could not be instantiated");
  co_return effect;
}

}  // namespace bonebox
