#pragma once
// A pool of plain result objects. It grows by one object only when every object is in use and
// never shrinks; objects return by making themselves available.
#include <memory>
#include <vector>

#include "game/effects/core/PoolTypes.h"

namespace bonebox {

class ClassPool {
 public:
  template <class T>
  T* GetObject() {
    if (IPoolable* free = FindAvailable()) {
      free->Retrieve();
      return dynamic_cast<T*>(free);
    }
    auto created = std::make_unique<T>();
    T* raw = created.get();
    raw->Retrieve();
    pooledObjects.push_back(std::move(created));
    return raw;
  }

  size_t size() const { return pooledObjects.size(); }

 private:
  // Looks at every entry once, starting where the last free one was found.
  IPoolable* FindAvailable();

  std::vector<std::unique_ptr<IPoolable>> pooledObjects;
  size_t lastAvailable = 0;
};

}  // namespace bonebox
