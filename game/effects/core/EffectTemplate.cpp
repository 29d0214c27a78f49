/*
 * Reads an effect template field by resolving its address to a loaded template asset and pointing
 * at that asset's root; null or an empty string clears the field.
 */
#include "game/effects/core/EffectTemplate.h"

#include "engine/serialization/Template.h"

namespace engine {

bool FieldCodec<bonebox::EffectTemplate>::Read(bonebox::EffectTemplate& out, const Json& j, ReadContext& ctx) {
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    out = {};
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected the address of an effect template");
  const std::string address = j.get<std::string>();
  if (!ctx.assets) return ctx.Fail("assets cannot be loaded here (\"" + address + "\")");
  std::string error;
  auto* templateAsset = dynamic_cast<Template*>(ctx.assets(address, typeid(Template), error));
  if (!templateAsset) return ctx.Fail(error.empty() ? "\"" + address + "\" is not a template" : error);
  // Assigned only after every check, so a failed read leaves the old value in place.
  out.root = &templateAsset->root();
  out.address = address;
  return true;
}

}  // namespace engine
