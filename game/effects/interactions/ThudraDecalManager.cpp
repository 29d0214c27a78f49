#include "game/effects/interactions/ThudraDecalManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/serialization/Registration.h"
#include "game/effects/interactions/ThudraDecal.h"

namespace bonebox {

void ThudraDecalManager::AddDecal(ThudraDecalBase* decal) { attachedDecals.emplace_back(decal); }

void ThudraDecalManager::RemoveDecal(ThudraDecalBase* decal) {
  auto it = std::find_if(attachedDecals.begin(), attachedDecals.end(),
                         [decal](const engine::Handle<ThudraDecalBase>& h) { return h.GetUnchecked() == decal; });
  if (it != attachedDecals.end()) attachedDecals.erase(it);
}

void ThudraDecalManager::ReleaseAllDecals() {
  // MakeAvailable takes each decal off this list, so walk a copy.
  const std::vector<engine::Handle<ThudraDecalBase>> snapshot = attachedDecals;
  for (const auto& handle : snapshot)
    if (ThudraDecalBase* decal = handle.Get()) decal->MakeAvailable();
  attachedDecals.clear();
}

void ThudraDecalManager::OnDestroy() {
  engine::Engine* running = engine::Engine::TryCurrent();
  // At shutdown everything goes anyway; moving decals then would only touch dying pools.
  if (suppressDestroyEvent || (running && running->isQuitting())) return;
  ReleaseAllDecals();
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraDecalManager, "bonebox.ThudraDecalManager")
