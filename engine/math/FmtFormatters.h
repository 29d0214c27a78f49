#pragma once
// Lets fmt (and so the log) print vectors the way the rest of the game's text does:
// fmt::format("{}", v) gives "(1.00, 2.00, 3.00)".
#include <string_view>

#include <fmt/format.h>

#include "engine/math/TextFormat.h"
#include "engine/math/Types.h"

namespace engine::detail {

template <class V>
struct VectorFormatter : fmt::formatter<std::string_view> {
  template <class FormatContext>
  auto format(const V& v, FormatContext& ctx) const {
    return fmt::formatter<std::string_view>::format(engine::math::FormatVector(v), ctx);
  }
};

}  // namespace engine::detail

template <>
struct fmt::formatter<engine::Vector2> : engine::detail::VectorFormatter<engine::Vector2> {};
template <>
struct fmt::formatter<engine::Vector3> : engine::detail::VectorFormatter<engine::Vector3> {};
template <>
struct fmt::formatter<engine::Vector4> : engine::detail::VectorFormatter<engine::Vector4> {};
