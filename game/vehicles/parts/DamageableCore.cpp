/*
 * Spreads the death of one core over the whole car, in a single pass through stored handles. An
 * empty handle is skipped, so a car that lacks some parts still goes through the remaining steps.
 */
#include "game/vehicles/parts/DamageableCore.h"

#include "engine/serialization/Registration.h"
#include "game/vehicles/deformation/CrashDeformation.h"
#include "game/vehicles/doors/PhysicalDoor.h"
#include "game/vehicles/parts/PhysicalBumper.h"

namespace bonebox {

void DamageableCore::DoDeath() {
  if (auto* audio = _vehicleAudio.Get()) audio->SetEnabled(false);
  // Every part gets the same 10000, whatever its own state.
  for (auto& part : _damageableObjects)
    if (Korvel::DamageableObject* object = part.Get()) object->SetDamage(kWreckDamage);
  for (auto& door : _physicalDoors)
    if (PhysicalDoor* d = door.Get()) {
      d->Detach(DetachType::Smash);
      d->Kill();
    }
  for (auto& bumper : _physicalBumpers)
    if (PhysicalBumper* b = bumper.Get()) b->Kill();
  if (CrashDeformation* deformer = _deformer.Get()) deformer->SetEnabled(false);
  if (auto* driving = _randomDriving.Get()) driving->SetEnabled(false);
  if (engine::ParticleSystem* particles = _explosioParticles.Get()) particles->Play();
  if (engine::AudioSource* source = _explosionSource.Get()) source->Play();
  // Listeners run after the doors and bumpers were killed but before this part's own base death.
  Destroyed.Raise();
  Korvel::MoveableDO::DoDeath();
}

ENGINE_REGISTER_TYPE(DamageableCore, "bonebox.DamageableCore", ::engine::Component, Korvel::DamageableObject,
                     Korvel::MoveableDO)

}  // namespace bonebox
