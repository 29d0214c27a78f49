#pragma once
// A component look-up kept between calls, for a component that finds a sibling every frame: it
// answers as `GetComponent<T>()` would, and asks the object again only once the component it found
// is gone or marked for destruction.
//
// That is enough because components are only ever appended, and one marked for destruction is
// never found again: while the one found stays, no other can come before it.
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

template <class T>
class CachedComponent {
  static_assert(std::is_base_of_v<Component, T>);

 public:
  T* Get(const GameObject& object) const {
    if (T* t = _found.Get(); t && !t->IsBeingDestroyed() && &t->gameObject() == &object) return t;
    T* t = object.GetComponent<T>();
    _found.Reset(t);
    return t;
  }

 private:
  mutable Handle<T> _found;
};

}  // namespace engine
