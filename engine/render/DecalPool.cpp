/*
 * Hands out decal slots in ring order from an array sized once, with at least one slot so that the
 * modulo in Spawn is defined; the active count changes just when a slot's state flips.
 */
#include "engine/render/DecalPool.h"

#include <algorithm>

#include "engine/math/VectorMath.h"

namespace engine {

DecalPool::DecalPool(int capacity) : _decals(static_cast<size_t>(std::max(capacity, 1))) {}

int DecalPool::Spawn(const Vector3& point, const Vector3& normal, float size, Material* material,
                     float rotationDegrees, const Color& color) {
  Vector3 n = math::Normalize(normal);
  if (n == Vector3(0)) n = Vector3(0, 1, 0);
  const int slot = _next;
  // Remove leaves this cursor alone, so a freed slot waits until the ring comes round to it.
  _next = (_next + 1) % capacity();
  Decal& d = _decals[static_cast<size_t>(slot)];
  if (!d.active) ++_active;
  d = Decal{point + n * kSurfaceOffset, n, size, rotationDegrees, color, material, true};
  return slot;
}

void DecalPool::Remove(int slot) {
  if (slot < 0 || slot >= capacity() || !_decals[static_cast<size_t>(slot)].active) return;
  _decals[static_cast<size_t>(slot)].active = false;
  --_active;
}

void DecalPool::Clear() {
  for (Decal& d : _decals) d.active = false;
  _active = 0;
  _next = 0;
}

}  // namespace engine
