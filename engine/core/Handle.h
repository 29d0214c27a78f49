#pragma once
// A weak reference to an engine object (or to an interface implemented by one). It reads as null
// once the object has been removed, so code that keeps references across frames tests one `if`
// instead of dangling.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  // From any pointer whose object derives from Object; interfaces are resolved with dynamic_cast.
  Handle(T* ptr) { Reset(ptr); }

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : _ptr(other.GetUnchecked()), _slot(other.slot()), _generation(other.generation()) {}

  void Reset(T* ptr = nullptr) {
    _ptr = ptr;
    if (!ptr) {
      _slot = 0;
      _generation = 0;
      return;
    }
    const Object* owner;
    if constexpr (std::is_base_of_v<Object, T>) {
      owner = ptr;
    } else {
      owner = dynamic_cast<const Object*>(ptr);
    }
    if (!owner) {
      _ptr = nullptr;
      _slot = 0;
      _generation = 0;
      return;
    }
    _slot = owner->handleSlot();
    _generation = owner->handleGeneration();
  }

  T* Get() const {
    if (_slot == 0) return nullptr;
    return ObjectTable::Resolve(_slot, _generation) ? _ptr : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  // Two handles are equal when they name the same object, even after it is gone.
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return _slot == other.slot() && _generation == other.generation();
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

  T* GetUnchecked() const { return _ptr; }
  uint32_t slot() const { return _slot; }
  uint32_t generation() const { return _generation; }

 private:
  T* _ptr = nullptr;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
  size_t operator()(const engine::Handle<T>& h) const noexcept {
    return std::hash<uint64_t>()((uint64_t(h.slot()) << 32) | h.generation());
  }
};
