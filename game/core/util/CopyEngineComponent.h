#pragma once
// Copies a configured component onto another of the same class, as the flat sandbox does to give
// each spawned thing its own copy of a support component:
//
//   auto* copy = CopyEngineComponent::AddComponent(*spawned, configured);
//
// Exactly the serialized members that the component's own class declares are copied (its fields
// and properties, the latter through their setters); what its base classes declare, "enabled"
// among them, stays as the target has it. References are copied as they are, not re-pointed.
// The copy goes through the class named by T, so both components must be exactly of that class:
// of any other run-time class nothing is copied and the answer is null.
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox::CopyEngineComponent {

namespace detail {

// A DeclareFields builder that copies the members whose declaring class is T and skips the rest
// (a base's members reach the builder as pointers to members of that base).
template <class T>
class OwnMembersCopier {
 public:
  OwnMembersCopier(const T& source, T& target) : _source(source), _target(target) {}

  template <class C, class F>
  OwnMembersCopier& Field(const char*, F C::*member) {
    if constexpr (std::is_same_v<C, T>) engine::FieldCodec<F>::Copy(_source.*member, _target.*member, _context);
    return *this;
  }

  template <class C, class G, class SetArg>
  OwnMembersCopier& Property(const char*, G (C::*getter)() const, void (C::*setter)(SetArg)) {
    if constexpr (std::is_same_v<C, T>) {
      using F = std::remove_cvref_t<G>;
      F value{};
      engine::FieldCodec<F>::Copy((_source.*getter)(), value, _context);
      (_target.*setter)(value);
    }
    return *this;
  }

 private:
  const T& _source;
  T& _target;
  engine::CopyContext _context;
};

}  // namespace detail

// Copies `other` into `comp`; `comp` as T, or null (nothing copied) unless both are exactly T.
template <class T>
  requires std::is_base_of_v<engine::Component, T>
T* GetCopyOf(engine::Component& comp, const T& other) {
  if (typeid(comp) != typeid(other) || typeid(other) != typeid(T)) return nullptr;
  T& target = static_cast<T&>(comp);
  detail::OwnMembersCopier<T> copier(other, target);
  T::DeclareFields(copier);
  return &target;
}

// A new T on `go`, filled from `toAdd` by GetCopyOf.
template <class T>
  requires std::is_base_of_v<engine::Component, T>
T* AddComponent(engine::GameObject& go, const T& toAdd) {
  T* added = go.AddComponent<T>();
  GetCopyOf<T>(*added, toAdd);
  return added;
}

}  // namespace bonebox::CopyEngineComponent
