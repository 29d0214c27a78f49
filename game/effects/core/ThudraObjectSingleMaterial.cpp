/*
 * Gives every point of an object the same material at full weight. The hasMaterial flag is set
 * from the reference by Setup and kept in step by SetMaterial, and the queries test that flag to
 * decide whether to log an error. The base class's relative position, which ignores bodies, is
 * defined here too.
 */
#include "game/effects/core/ThudraObjectSingleMaterial.h"

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

engine::Vector3 ThudraObjectBase::GetContactPointRelativePosition(const engine::Vector3& point) {
  return transform().InverseTransformPoint(point);
}

void ThudraObjectSingleMaterial::SetMaterial(ThudraMaterialBase* material) {
  _material = engine::AssetRef<ThudraMaterialBase>(material, material ? material->address() : std::string());
  // The flag must change together with the reference, or queries would report a missing material
  // wrongly.
  hasMaterial = material != nullptr;
}

int ThudraObjectSingleMaterial::GetMaterialCompositionNonAlloc(const engine::Vector3&,
                                                               std::span<ThudraMaterialComposition> results) {
  if (!hasMaterial) {
    engine::log::Error("Cannot get material composition for ThudraObjectSingleMaterial " + gameObject().name() +
                       " because it has no Material.");
    return 0;
  }
  // An empty buffer is no error, but it must be caught before entry 0 is written.
  if (results.empty()) return 0;
  results[0] = ThudraMaterialComposition(_material.get(), 1);
  return 1;
}

IThudraMaterial* ThudraObjectSingleMaterial::GetPrimaryMaterial() {
  if (!hasMaterial) engine::log::Error("ThudraObjectSingleMaterial " + gameObject().name() + " has no Material.");
  return _material.get();
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraObjectSingleMaterial, "bonebox.ThudraObjectSingleMaterial")
