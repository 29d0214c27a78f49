/*
 * Moves one shared audio source to the breaking pane and plays the clip whose index is the shard
 * kind.
 */
#include "game/vehicles/damage/CarPackageSounds.h"

#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/VehicleSounds.h"

namespace bonebox::Korvel {

void CarPackageSounds::PlayGlassShards(int kind, const engine::Vector3& position) {
  engine::AudioSource* source = _source.Get();
  // Negative kinds are rejected before the cast to size_t, which would turn them into huge
  // indices.
  if (!source || kind < 0 || kind >= static_cast<int>(_glassShards.size())) return;
  source->transform().SetPosition(position);
  PlayClipOnce(source, _glassShards[static_cast<size_t>(kind)].get());
}

ENGINE_REGISTER_COMPONENT(CarPackageSounds, "bonebox.Korvel.CarPackageSounds")

}  // namespace bonebox::Korvel
