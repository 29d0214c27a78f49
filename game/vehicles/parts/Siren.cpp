/*
 * Keeps the siren's flag, material and wail in step: Toggle picks SwitchOn or SwitchOff from the
 * flag, and death goes through SwitchOff too. Renderer, sound source and particles are optional,
 * and the flag changes even without them.
 */
#include "game/vehicles/parts/Siren.h"

#include "engine/serialization/Registration.h"
#include "game/vehicles/VehicleSounds.h"
#include "game/vehicles/parts/FallOff.h"

namespace bonebox {

void Siren::Toggle() {
  if (IsDead()) return;
  if (_sirenActive) SwitchOff();
  else SwitchOn();
}

// With no renderer or no material, the look stays as it was.
void Siren::ShowMaterial(engine::Material* material) {
  if (engine::MeshRenderer* renderer = _sirenRenderer.Get(); renderer && material) renderer->SetSharedMaterials({material});
}

void Siren::SwitchOn() {
  _sirenActive = true;
  ShowMaterial(_enabledMaterial.get());
  if (engine::AudioSource* source = _sirenSource.Get()) {
    source->loop = true;
    source->Play();
  }
  SirenActive.Raise();
}

void Siren::SwitchOff() {
  _sirenActive = false;
  ShowMaterial(_disabledMaterial.get());
  if (engine::AudioSource* source = _sirenSource.Get()) source->Stop();
}

void Siren::DoDeath() {
  FallOffTheCar(transform());
  PlayClipOnce(_detachSource, _detachClip);
  if (engine::ParticleSystem* particles = _destroyParticles.Get()) particles->Play();
  // Toggle ignores a dead siren, so it could no longer silence a wail left running here.
  SwitchOff();
  Korvel::DamageableObject::DoDeath();
}

ENGINE_REGISTER_TYPE(Siren, "bonebox.Siren", ::engine::Component, Korvel::DamageableObject, IInteractive<IInteractable>)

}  // namespace bonebox
