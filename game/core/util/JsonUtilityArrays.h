#pragma once
// Arrays of plain records as JSON: one object whose member "Items" is the array.
//
// FromJson may read files from outside the game (saves, downloads): the text is size- and
// nesting-capped, parsed without exceptions escaping, and every item is type-checked by the record's field
// declarations; anything wrong gives no result and a logged reason.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/serialization/FieldList.h"
#include "engine/serialization/Json.h"

namespace bonebox::JsonUtilityArrays {

inline constexpr std::size_t kMaxJsonBytes = 8 * 1024 * 1024;

template <class T>
struct Wrapper {
  std::vector<T> Items;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Items", &Wrapper::Items);
  }
};

template <class T>
std::optional<std::vector<T>> FromJson(std::string_view json) {
  const auto parsed = engine::ParseJson(json, "the text", {.maxBytes = kMaxJsonBytes});
  if (!parsed) {
    engine::log::Warning("JSON array text refused: " + parsed.error());
    return std::nullopt;
  }
  if (!parsed->is_object()) {
    engine::log::Warning("JSON array text refused: not a JSON object");
    return std::nullopt;
  }
  Wrapper<T> wrapper;
  engine::ReadContext ctx("json", true);
  try {
    if (!engine::FieldCodec<Wrapper<T>>::Read(wrapper, *parsed, ctx)) {
      engine::log::Warning("JSON array text refused: " + ctx.error());
      return std::nullopt;
    }
  } catch (const std::exception& e) {
    engine::log::Warning(std::string("JSON array text refused: ") + e.what());
    return std::nullopt;
  }
  return std::move(wrapper.Items);
}

template <class T>
std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
  Wrapper<T> wrapper{array};
  engine::WriteContext ctx;
  const engine::Json json = engine::FieldCodec<Wrapper<T>>::Write(wrapper, ctx);
  return json.dump(prettyPrint ? 4 : -1);
}

}  // namespace bonebox::JsonUtilityArrays
