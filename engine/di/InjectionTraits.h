#pragma once
// Compile-time reading of what a class declares in "engine/di/Dependencies.h": whether it has a
// `Construct(...)` member and its parameter types, whether it asks for constructor injection.
#include <type_traits>

#include "engine/di/Dependencies.h"

namespace engine::detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<Optional<T>> = true;

// The parameter list of a member-function pointer, as `Deps<Params...>`.
template <class MemberFunction>
struct MemberFunctionTraits {
  static constexpr bool kIsMemberFunction = false;
};
template <class R, class C, class... Params>
struct MemberFunctionTraits<R (C::*)(Params...)> {
  static constexpr bool kIsMemberFunction = true;
  using Parameters = Deps<Params...>;
};
template <class R, class C, class... Params>
struct MemberFunctionTraits<R (C::*)(Params...) noexcept> : MemberFunctionTraits<R (C::*)(Params...)> {};
template <class R, class C, class... Params>
struct MemberFunctionTraits<R (C::*)(Params...) const> : MemberFunctionTraits<R (C::*)(Params...)> {};
template <class R, class C, class... Params>
struct MemberFunctionTraits<R (C::*)(Params...) const noexcept>
    : MemberFunctionTraits<R (C::*)(Params...)> {};

// True when `&T::Construct` names exactly one accessible member (not overloaded, not a template).
template <class T, class = void>
inline constexpr bool kHasUsableConstruct = false;
template <class T>
inline constexpr bool kHasUsableConstruct<T, std::void_t<decltype(&T::Construct)>> = true;

// True when T has any member called Construct, usable or not, so that an overloaded, template or
// private `Construct` is reported at compile time instead of being silently skipped. The probe:
// a class deriving from T and from a class with its own `Construct` finds the name ambiguous
// exactly when T has one too. Final classes cannot be probed; for them only a usable one counts.
struct ConstructProbe {
  void Construct();
};
template <class T>
struct ConstructProbeOf : T, ConstructProbe {};

template <class T, class = void>
inline constexpr bool kProbeFindsConstruct = true;
template <class T>
inline constexpr bool kProbeFindsConstruct<T, std::void_t<decltype(&ConstructProbeOf<T>::Construct)>> =
    false;

template <class T>
constexpr bool NamesConstruct() {
  if constexpr (kHasUsableConstruct<T>) {
    return true;
  } else if constexpr (std::is_class_v<T> && !std::is_final_v<T>) {
    return kProbeFindsConstruct<T>;
  } else {
    return false;
  }
}

template <class T>
inline constexpr bool kNamesConstruct = NamesConstruct<T>();

template <class T, class = void>
inline constexpr bool kHasInjectConstructor = false;
template <class T>
inline constexpr bool kHasInjectConstructor<T, std::void_t<typename T::InjectConstructor>> = true;

}  // namespace engine::detail
