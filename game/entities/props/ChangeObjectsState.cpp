/*
 * Applies one stored flag to a list of object handles when the explosion callback arrives; the
 * explosion's own data plays no part.
 */
#include "game/entities/props/ChangeObjectsState.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void ChangeObjectsState::ReactOnExplode(const ExplosionData&) {
  for (const auto& handle : _objects)
    if (engine::GameObject* object = handle.Get()) object->SetActive(_state);
}

ENGINE_REGISTER_TYPE(ChangeObjectsState, "bonebox.ChangeObjectsState", IReactor<IExplodeable>)

}  // namespace bonebox
