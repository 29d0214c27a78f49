#pragma once
// A fixed number of copies of one effect template, made when the pool is initialised. When every
// copy is busy, the fallback mode decides whether a busy copy is taken over: one of strictly lower
// priority (LowerPriority), the one retrieved longest ago (Oldest), or none.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/PoolTypes.h"

namespace bonebox {

template <class T>
class ObjectPool : public engine::Component {
 public:
  int PoolSize() const { return _poolSize; }
  void SetPoolSize(int size) { _poolSize = size; }
  ObjectPoolFallbackMode FallbackMode() const { return _fallbackMode; }
  void SetFallbackMode(ObjectPoolFallbackMode mode) { _fallbackMode = mode; }
  const EffectTemplate& Template() const { return _template; }
  void SetTemplate(const EffectTemplate& effectTemplate) { _template = effectTemplate; }
  size_t CopyCount() const { return pooledObjects.size(); }
  T* CopyAt(size_t index) const { return pooledObjects[index].Get(); }

  virtual void Initialize(int poolSize, ObjectPoolFallbackMode fallbackMode) {
    if (poolSize < 0) {
      engine::log::Error("[THUDRA] Pool size " + std::to_string(poolSize) + " of \"" + gameObject().name() +
                         "\" is negative; the pool stays empty.");
      poolSize = 0;
    }
    pooledObjects.assign(static_cast<size_t>(poolSize), engine::Handle<T>());
    _fallbackMode = fallbackMode;
    for (int i = 0; i < poolSize; ++i) pooledObjects[static_cast<size_t>(i)] = createPooledObjectInstance(i);
  }

  virtual T* createPooledObjectInstance(int index) {
    const engine::GameObject* source = _template.Get();
    if (!source) return nullptr;
    engine::InstantiateOptions options;
    options.parent = &transform();
    engine::GameObject* copy = engine::Instantiate(*source, options);
    if (!copy) return nullptr;
    T* pooled = copy->GetComponent<T>();
    if (!pooled) {
      engine::log::Error("[THUDRA] Effect template \"" + source->name() + "\" has no pooled effect component.");
      engine::Engine::Current().Destroy(copy);
      return nullptr;
    }
    pooled->SetOriginalParent(&transform());
    copy->SetName(source->name() + "_" + std::to_string(index));
    pooled->MakeAvailable();
    return pooled;
  }

  virtual bool GetObject(int32_t priority, T*& result) {
    result = nullptr;
    const size_t n = pooledObjects.size();
    if (n == 0) return false;
    int64_t lowestIndex = -1;
    int32_t lowestPriority = priority;
    int64_t oldestIndex = -1;
    uint64_t oldestFrame = UINT64_MAX;
    size_t index = lastAvailable % n;
    for (size_t visited = 0; visited < n; ++visited, index = (index + 1) % n) {
      T* copy = pooledObjects[index].Get();
      // A copy that died with the object it was attached to is rebuilt in its slot, free.
      if (!copy && _template) copy = (pooledObjects[index] = createPooledObjectInstance(static_cast<int>(index))).Get();
      if (!copy) continue;
      if (copy->IsAvailable()) {
        lastAvailable = index;
        copy->Retrieve(priority);
        result = copy;
        return true;
      }
      if (copy->Priority() < lowestPriority) {
        lowestIndex = static_cast<int64_t>(index);
        lowestPriority = copy->Priority();
      }
      if (copy->LastRetrievedFrame() < oldestFrame) {
        oldestIndex = static_cast<int64_t>(index);
        oldestFrame = copy->LastRetrievedFrame();
      }
    }
    int64_t takeOver = -1;
    if (lowestIndex >= 0 && _fallbackMode == ObjectPoolFallbackMode::LowerPriority) {
      takeOver = lowestIndex;
    } else if (_fallbackMode == ObjectPoolFallbackMode::Oldest) {
      takeOver = oldestIndex;
    }
    if (takeOver < 0) return false;
    // Taken over while busy: retrieved again without being freed; its new user resets it.
    result = pooledObjects[static_cast<size_t>(takeOver)].Get();
    result->Retrieve(priority);
    return true;
  }

  void ReturnAllObjectsToPool() {
    for (auto& copy : pooledObjects)
      if (T* t = copy.Get()) t->MakeAvailable();
  }

  void OnDestroy() override {
    // Copies attached elsewhere (decals on props) are not below the pool: destroy them all.
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running) return;
    for (auto& copy : pooledObjects)
      if (T* t = copy.Get()) running->Destroy(&t->gameObject());
  }

 protected:
  std::vector<engine::Handle<T>> pooledObjects;
  size_t lastAvailable = 0;

 private:
  int _poolSize = 0;  // the template's setting; the pool takes its size from Initialize
  ObjectPoolFallbackMode _fallbackMode = ObjectPoolFallbackMode::None;
  EffectTemplate _template;
};

}  // namespace bonebox
