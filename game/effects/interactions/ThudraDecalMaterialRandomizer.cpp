/*
 * Swaps a decal's material each time it is placed. Enabling subscribes to the decal's placement
 * event, the reaction picks a random list entry, and disabling unsubscribes.
 */
#include "game/effects/interactions/ThudraDecalMaterialRandomizer.h"

#include "engine/math/Random.h"
#include "engine/serialization/Registration.h"
#include "game/effects/interactions/ThudraDecal.h"

namespace bonebox {

void ThudraDecalMaterialRandomizer::SetMaterials(std::vector<engine::Material*> materials) {
  _materials.clear();
  // A null material keeps its slot with an empty address, so it still counts in the draw.
  for (engine::Material* m : materials) _materials.emplace_back(m, m ? m->address() : std::string());
}

void ThudraDecalMaterialRandomizer::OnEnable() {
  ThudraDecal* decal = _thudraDecal.Get();
  if (!decal) decal = GetComponent<ThudraDecal>();
  if (!decal) return;
  // Remembers the decal actually subscribed to, since the configured one may be unset or changed
  // before OnDisable.
  _subscribedDecal = decal;
  _subscription = decal->DecalPlaced.Subscribe([this](ThudraDecal& placed) { DecalPlacedReact(placed); });
}

void ThudraDecalMaterialRandomizer::OnDisable() {
  if (ThudraDecal* decal = _subscribedDecal.Get()) decal->DecalPlaced.Unsubscribe(_subscription);
  _subscribedDecal = nullptr;
  _subscription = {};
}

void ThudraDecalMaterialRandomizer::DecalPlacedReact(ThudraDecal&) {
  if (_materials.empty()) return;
  engine::MeshRenderer* renderer = _meshRenderer.Get();
  if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  // The size is passed as the upper bound, so this relies on the integer Range excluding it: three
  // materials give 0, 1 or 2.
  const int index = engine::GlobalRandom().Range(0, static_cast<int>(_materials.size()));
  renderer->SetSharedMaterial(_materials[static_cast<size_t>(index)].get());
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraDecalMaterialRandomizer, "bonebox.ThudraDecalMaterialRandomizer")
