/*
 * Finds the pool that serves a template by comparing root objects, and builds one when the search
 * comes up empty. Pools are held through handles, so an entry may outlive its pool. Searches and
 * counts skip such entries, while Add and Remove sweep them out.
 */
#pragma once
// Every pool of one effect kind, one pool per template, created on first use on an object that
// survives scene loads.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/PoolTypes.h"

namespace bonebox {

template <class TPool, class TObject>
class ObjectPoolGroup {
 public:
  bool GetOrCreatePool(const EffectTemplate& effectTemplate, int poolSize, ObjectPoolFallbackMode fallbackMode,
                       TPool*& pool) {
    pool = nullptr;
    if (!effectTemplate) return false;
    // An existing pool is returned as it is: asking for size 20 when it was made with 8 does not
    // enlarge it.
    if (GetPool(effectTemplate, pool)) return true;
    return CreatePool(effectTemplate, poolSize, fallbackMode, pool);
  }

  bool GetPool(const EffectTemplate& effectTemplate, TPool*& pool) {
    pool = nullptr;
    const engine::GameObject* root = effectTemplate.Get();
    if (!root) return false;
    for (auto& entry : pools) {
      TPool* candidate = entry.Get();
      // Identity is the root object, not the address, so templates given in code match too.
      if (candidate && candidate->Template().Get() == root) {
        pool = candidate;
        return true;
      }
    }
    return false;
  }

  bool CreatePool(const EffectTemplate& effectTemplate, int poolSize, ObjectPoolFallbackMode fallbackMode,
                  TPool*& pool) {
    pool = nullptr;
    const engine::GameObject* root = effectTemplate.Get();
    if (!root) return false;
    engine::Engine& running = engine::Engine::Current();
    engine::GameObject* holder = running.CreateGameObject("Object Pool (" + root->name() + ")");
    running.DontDestroyOnLoad(holder);
    pool = holder->AddComponent<TPool>();
    // Initialize makes its copies from the template, so the template must be set first or the
    // slots would start out empty.
    pool->SetTemplate(effectTemplate);
    pool->Initialize(poolSize, fallbackMode);
    Add(pool);
    return true;
  }

  void Add(TPool* pool) {
    // Swept here so that entries of destroyed pools do not pile up as new ones are added.
    std::erase_if(pools, [](const engine::Handle<TPool>& p) { return !p; });
    pools.emplace_back(pool);
  }
  void Remove(TPool* pool) {
    std::erase_if(pools, [pool](const engine::Handle<TPool>& p) { return !p || p.Get() == pool; });
  }

  void ReturnAllObjectsToPools() {
    for (auto& entry : pools)
      if (TPool* pool = entry.Get()) pool->ReturnAllObjectsToPool();
  }

  size_t PoolCount() const {
    size_t n = 0;
    for (auto& entry : pools) n += entry ? 1 : 0;
    return n;
  }

 private:
  std::vector<engine::Handle<TPool>> pools;
};

}  // namespace bonebox
