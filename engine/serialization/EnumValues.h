#pragma once
// Which numbers are values of an enum, worked out at compile time, so that a number in a data
// file that is none of the type's values is refused instead of stored. The compiler spells a
// constant that names an enumerator by that name ("Mode::On") and any other value as a cast
// ("(Mode)7"); asking it for each candidate number gives the enumerators without a list kept
// beside every enum.
//
// Numbers from -128 to 255 (as far as the underlying type reaches) are looked at, which covers
// every enum the data uses. An enum with an `operator|` is a set of flags: any combination of
// the bits its values use is one of its values.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {
namespace detail {

template <auto V>
constexpr bool IsEnumerator() {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::size_t at = signature.find("V = ");
  static_assert(at != std::string_view::npos, "the compiler's function signature has no \"V = \"");
  return signature[at + 4] != '(';
}

template <class E>
struct EnumScan {
  using U = std::underlying_type_t<E>;
  static constexpr long long kMin = std::is_signed_v<U> ? std::max<long long>(std::numeric_limits<U>::lowest(), -128) : 0;
  static constexpr long long kMax = std::min<long long>(static_cast<long long>(std::numeric_limits<U>::max()), 255);
  static constexpr std::size_t kCount = static_cast<std::size_t>(kMax - kMin + 1);
  static constexpr int kBits = static_cast<int>(sizeof(U) * 8) - (std::is_signed_v<U> ? 1 : 0);

  template <std::size_t... I>
  static constexpr std::array<bool, kCount> Small(std::index_sequence<I...>) {
    return {IsEnumerator<static_cast<E>(static_cast<U>(kMin + static_cast<long long>(I)))>()...};
  }
  template <std::size_t... I>
  static constexpr unsigned long long Bits(std::index_sequence<I...>) {
    return ((IsEnumerator<static_cast<E>(static_cast<U>(static_cast<U>(1) << I))>() ? 1ull << I : 0ull) | ... | 0ull);
  }

  static constexpr std::array<bool, kCount> kSmall = Small(std::make_index_sequence<kCount>{});
  // Every bit any value uses: the single bits, and those of the small combined values.
  static constexpr unsigned long long kFlagMask = [] {
    unsigned long long mask = Bits(std::make_index_sequence<kBits>{});
    for (std::size_t i = 0; i < kCount; ++i)
      if (kSmall[i] && kMin + static_cast<long long>(i) >= 0) mask |= static_cast<unsigned long long>(kMin + static_cast<long long>(i));
    return mask;
  }();
};

template <class E>
concept FlagsEnum = requires(E a, E b) {
  { a | b } -> std::same_as<E>;
};

}  // namespace detail

// Whether `number` is one of the values of enum `E` (for a flags enum, a combination of its bits).
template <class E>
  requires std::is_enum_v<E>
constexpr bool IsEnumValue(long long number) {
  using Scan = detail::EnumScan<E>;
  if constexpr (detail::FlagsEnum<E>) {
    return number >= 0 && (static_cast<unsigned long long>(number) & ~Scan::kFlagMask) == 0;
  } else {
    if (number < Scan::kMin || number > Scan::kMax) return false;
    return Scan::kSmall[static_cast<std::size_t>(number - Scan::kMin)];
  }
}

}  // namespace engine
