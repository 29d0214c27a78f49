/*
 * Start launches LayOut, which handles the placements one at a time: look up the record, convert
 * the pose to world space, await the creation, then name and tie the result. `_placed` runs
 * parallel to `placements`, and a placement that fails leaves its slot empty, so indices stay
 * valid for later ties. Construct must have supplied both services before Start, or nothing is
 * laid out.
 */
#include "game/entities/props/PropLayout.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/props/CatalogueSpawn.h"

namespace bonebox {

void PropLayout::Construct(engine::Optional<EntitiesFactory> entitiesFactory,
                           engine::Optional<IStaticDataService> staticDataService) {
  _entitiesFactory = entitiesFactory;
  _staticDataService = staticDataService;
}

// The task is not awaited, so Start returns without waiting for the layout to finish.
void PropLayout::Start() { LayOut(); }

engine::Task<void> PropLayout::LayOut() {
  if (!_entitiesFactory || !_staticDataService) {
    engine::log::Error("[PROP YARD] No entities factory or catalogue in this scene; nothing laid out");
    co_return;
  }
  // The loop uses members after each resume, so it must not continue once this component is
  // destroyed.
  co_await engine::OwnedBy(this);
  size_t laid = 0;
  _placed.assign(placements.size(), {});
  for (size_t i = 0; i < placements.size(); ++i) {
    const PropPlacement& placement = placements[i];
    const ResourceEntity* record = _staticDataService->GetEntityData(placement.id);
    if (!record) {
      engine::log::Errorf("[PROP YARD] No catalogue thing \"{}\"; placement {} skipped", placement.id, i);
      continue;
    }
    const engine::Vector3 at = transform().TransformPoint(placement.position);
    // Placements are local to this object. With the yard turned 90 degrees about the vertical and
    // a placement turned 30, the thing stands at 120.
    const engine::Quaternion turn = transform().rotation() * engine::EulerToQuaternion(placement.rotation);
    InteractableObject* entity = nullptr;
    // Catching inside the loop means one record that cannot be created costs only its own
    // placement.
    try {
      entity = co_await CreateCatalogueThing(*_entitiesFactory, *record, at, turn);
    } catch (const std::exception& e) {
      engine::log::Errorf("[PROP YARD] \"{}\" could not be created: {}", record->ResourceName(), e.what());
    }
    // Covers both a caught exception and a factory that returned null.
    if (!entity) continue;
    ++laid;
    _placed[i] = entity;
    if (!placement.name.empty()) entity->gameObject().SetName(placement.name);
    // Only earlier placements can be anchors, since later slots are still empty: placement 3 may
    // tie to 0, 1 or 2. A negative index means no tie.
    if (placement.tieTo >= 0 && static_cast<size_t>(placement.tieTo) < i) {
      // The anchor may have failed, or been destroyed during a later await; the new thing then
      // stays in place untied.
      InteractableObject* anchor = _placed[static_cast<size_t>(placement.tieTo)].Get();
      auto* balloon = entity->GetInteractive<IAttacheable>();
      if (anchor && anchor->Rigidbody() && balloon) balloon->AttachTo(anchor->Rigidbody());
    }
  }
  // The count covers things created, whether or not their tie was made.
  engine::log::Infof("[PROP YARD] Laid out {} of {} things", laid, placements.size());
}

ENGINE_REGISTER_COMPONENT(PropLayout, "bonebox.PropLayout")

}  // namespace bonebox
