/*
 * Handles the bumper's death in a fixed order: the part comes off the car, its detach sound plays,
 * then the base class completes the death.
 */
#include "game/vehicles/parts/PhysicalBumper.h"

#include "engine/serialization/Registration.h"
#include "game/vehicles/VehicleSounds.h"
#include "game/vehicles/parts/FallOff.h"

namespace bonebox {

void PhysicalBumper::DoDeath() {
  FallOffTheCar(transform());
  PlayClipOnce(_detachSource, _detachClip);
  Korvel::DamageableObject::DoDeath();
}

ENGINE_REGISTER_TYPE(PhysicalBumper, "bonebox.PhysicalBumper", ::engine::Component, Korvel::DamageableObject)

}  // namespace bonebox
