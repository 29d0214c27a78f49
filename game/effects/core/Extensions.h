#pragma once
// Small generic helpers of the effects library: mask bits, find-or-add a component, index search.
#include <cstdint>
#include <span>

#include "engine/core/GameObject.h"

namespace bonebox::Extensions {

// Positions wrap modulo 32, so no shift ever leaves the mask.
inline int32_t SetBit(int32_t bitmask, int pos) {
  return static_cast<int32_t>(static_cast<uint32_t>(bitmask) | (1u << (static_cast<uint32_t>(pos) & 31u)));
}
inline int32_t UnsetBit(int32_t bitmask, int pos) {
  return static_cast<int32_t>(static_cast<uint32_t>(bitmask) & ~(1u << (static_cast<uint32_t>(pos) & 31u)));
}
inline bool IsBitSet(int32_t bitmask, int pos) {
  return (static_cast<uint32_t>(bitmask) & (1u << (static_cast<uint32_t>(pos) & 31u))) != 0;
}

// The T on the object (or, with checkParents, the nearest one above it); otherwise a new T on the
// object itself.
template <class T>
T* GetOrAddComponent(engine::GameObject& object, bool checkParents) {
  T* found = checkParents ? object.GetComponentInParent<T>(true) : object.GetComponent<T>();
  return found ? found : object.AddComponent<T>();
}

template <class T, class Predicate>
int IndexOf(std::span<T> array, Predicate predicate) {
  for (size_t i = 0; i < array.size(); ++i)
    if (predicate(array[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace bonebox::Extensions
