/*
 * Searches the pool in a circle for a free object, starting at the slot found last time.
 */
#include "game/effects/core/ClassPool.h"

namespace bonebox {

IPoolable* ClassPool::FindAvailable() {
  const size_t n = pooledObjects.size();
  // With 3 objects and lastAvailable 2 the order is 2, 0, 1; the modulus 1 avoids a division by
  // zero when the pool is empty.
  for (size_t visited = 0, i = lastAvailable % (n ? n : 1); visited < n; ++visited, i = (i + 1) % n) {
    if (pooledObjects[i]->IsAvailable()) {
      lastAvailable = i;
      return pooledObjects[i].get();
    }
  }
  return nullptr;
}

}  // namespace bonebox
