/*
 * Places decals using copies borrowed from one pool per template, all reached through a shared
 * group. CreateDecal finds or makes the pool, obtains a copy and sets it up at the contact. Each
 * pool also listens for scene loads, to replace copies that were destroyed and take placed decals
 * back.
 */
#include "game/effects/interactions/ThudraDecalPool.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/effects/interactions/DecalInteractionResult.h"

namespace bonebox {

ObjectPoolGroup<ThudraDecalPool, ThudraDecalBase>& ThudraDecalPool::poolGroup() {
  static ObjectPoolGroup<ThudraDecalPool, ThudraDecalBase> group;
  return group;
}

ThudraDecalPool* ThudraDecalPool::PoolFor(const EffectTemplate& decalTemplate) {
  // The template's own component supplies the pool settings; without one no pool can be made.
  const ThudraDecalBase* settings = decalTemplate.GetComponent<ThudraDecalBase>();
  if (!settings) {
    if (decalTemplate)
      engine::log::Error("[THUDRA] Decal template \"" + decalTemplate.Get()->name() + "\" has no ThudraDecal component.");
    return nullptr;
  }
  ThudraDecalPool* pool = nullptr;
  poolGroup().GetOrCreatePool(decalTemplate, settings->PoolSize(), settings->PoolFallbackMode(), pool);
  return pool;
}

void ThudraDecalPool::PreloadPoolForDecal(const EffectTemplate& decalTemplate) { PoolFor(decalTemplate); }

ThudraDecalBase* ThudraDecalPool::CreateDecal(const DecalInteractionResult& collisionResult, const engine::Vector3& point,
                                              const engine::Vector3& normal) {
  if (!collisionResult.DecalTemplate) return nullptr;
  ThudraDecalPool* pool = PoolFor(collisionResult.DecalTemplate);
  if (!pool) return nullptr;
  ThudraDecalBase* copy = nullptr;
  // A pool may have no copy to give, in which case no decal is placed.
  if (!pool->GetObject(0, copy)) return nullptr;
  copy->SetupDecal(collisionResult, point, normal);
  return copy;
}

// Acts on the whole group, not on a single template's pool.
void ThudraDecalPool::ReturnAllDecalsToPools() { poolGroup().ReturnAllObjectsToPools(); }

void ThudraDecalPool::Awake() {
  _sceneLoaded = engine::Engine::Current().SceneLoaded.Subscribe([this](engine::Scene*) { SceneLoadedReact(); });
}

void ThudraDecalPool::SceneLoadedReact() {
  // Fills the empty slots before the return below, and passes the slot number so that the new copy
  // takes the lost one's place.
  for (size_t i = 0; i < pooledObjects.size(); ++i)
    if (!pooledObjects[i]) pooledObjects[i] = createPooledObjectInstance(static_cast<int>(i));
  ReturnAllDecalsToPools();
}

void ThudraDecalPool::OnDestroy() {
  // The callback captures this pool, so it must be removed before the pool is gone. The engine
  // itself may already be absent during shutdown, hence the null check.
  if (engine::Engine* running = engine::Engine::TryCurrent()) running->SceneLoaded.Unsubscribe(_sceneLoaded);
  ObjectPool<ThudraDecalBase>::OnDestroy();
  poolGroup().Remove(this);
}

}  // namespace bonebox
