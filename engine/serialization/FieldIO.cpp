#include <algorithm>

#include "engine/serialization/FieldCodec.h"

namespace engine {

bool ReadFields(const TypeInfo& info, void* object, const Json& json, ReadContext& ctx,
                std::initializer_list<std::string_view> reservedKeys) {
  if (!json.is_object()) return ctx.Fail("expected an object");
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end()) continue;
    auto scope = ctx.Member(key);
    const FieldInfo* field = info.FindField(key);
    if (!field) {
      if (ctx.strict()) return ctx.Fail("unknown field \"" + key + "\" of " + info.name);
      continue;  // saves and outside files ignore what they do not know
    }
    const size_t pending = ctx.pendingReferences();
    if (!field->read(object, it.value(), ctx)) {
      if (ctx.strict()) return false;
      // Tolerant reads keep the default of a field they cannot read and go on with the next.
      ctx.SkipFailedMember(pending);
    }
  }
  return true;
}

Json WriteFields(const TypeInfo& info, const void* object, WriteContext& ctx) {
  Json j = Json::object();
  for (const auto& field : info.fields) j[field.name] = field.write(object, ctx);
  return j;
}

void CopyFields(const TypeInfo& info, const void* source, void* target, CopyContext& ctx) {
  for (const auto& field : info.fields) field.copy(source, target, ctx);
}

}  // namespace engine
