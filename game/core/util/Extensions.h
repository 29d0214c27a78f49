#pragma once
// Configure-in-place helpers: `With(copy, [](auto& c) { c.speed = 2; })` and its conditional forms.
#include <functional>

namespace bonebox::Extensions {

template <class T>
T& With(T& self, const std::function<void(T&)>& set) {
  set(self);
  return self;
}

// `when` is always evaluated, even without an `apply`.
template <class T>
T& With(T& self, const std::function<void(T&)>& apply, const std::function<bool()>& when) {
  const bool ok = when();
  if (apply && ok) apply(self);
  return self;
}

template <class T>
T& With(T& self, const std::function<void(T&)>& apply, bool when) {
  if (apply && when) apply(self);
  return self;
}

}  // namespace bonebox::Extensions
