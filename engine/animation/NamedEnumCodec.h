#pragma once
// Enums that content writes by name ("Additive", "Greater") rather than by number. A header that
// defines such an enum specialises the codec right after it:
//
//   template <> struct engine::FieldCodec<LayerBlending> : engine::NamedEnumCodec<LayerBlending> {};
//
// with `EnumNames<LayerBlending>::kNames` listing every value. Numbers are accepted too.
#include <string>
#include <utility>

#include "engine/serialization/FieldCodec.h"

namespace engine {

template <class E>
struct EnumNames;

template <class E>
struct NamedEnumCodec {
  static bool Read(E& out, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
      const std::string name = j.get<std::string>();
      for (const auto& [value, text] : EnumNames<E>::kNames)
        if (name == text) {
          out = value;
          return true;
        }
      std::string known;
      for (const auto& [value, text] : EnumNames<E>::kNames) known += (known.empty() ? "" : ", ") + std::string(text);
      return ctx.Fail("unknown value \"" + name + "\" (expected one of " + known + ")");
    }
    if (j.is_number_integer()) {
      const auto n = j.get<long long>();
      for (const auto& [value, text] : EnumNames<E>::kNames)
        if (static_cast<long long>(value) == n) {
          out = value;
          return true;
        }
      return ctx.Fail("value " + std::to_string(n) + " is out of range");
    }
    return ctx.Fail("expected a name or a number");
  }
  static Json Write(const E& v, WriteContext&) {
    for (const auto& [value, text] : EnumNames<E>::kNames)
      if (value == v) return Json(text);
    return Json(static_cast<long long>(v));
  }
  static void Copy(const E& s, E& d, CopyContext&) { d = s; }
};

}  // namespace engine
