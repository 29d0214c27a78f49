/*
 * Puts the interactive contract and ISiren on top of a damageable part. Toggle drives the private
 * switch methods, which keep the lit material, the wail and the active flag together. The declared
 * fields supply the parts to act on, while the active flag and the interactable are runtime state.
 */
#pragma once
// A police car's roof siren ("SIREN"): a light and a looping wail, switched on and off; on its
// death it falls off the car, dark and silent.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/vehicles/damage/DamageableObject.h"

namespace bonebox {

class Siren : public Korvel::DamageableObject, public IInteractive<IInteractable>, public ISiren {
 public:
  // Raised at the end of SwitchOn, when the flag, material and sound are already set; switching
  // off raises nothing.
  engine::Event<> SirenActive;

  std::string_view Name() const override { return "SIREN"; }
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* interactable) override { _interactable = interactable; }
  void Dispose() override {}
  void StopInteract() override {}

  bool ISSirenActive() const { return _sirenActive; }
  CollidersContainer* GetCollidersContainer() const { return _collidersContainer.Get(); }
  void Toggle() override;
  void DoDeath() override;

  template <class L>
  static void DeclareFields(L& f) {
    Korvel::DamageableObject::DeclareFields(f);
    f.Field("_collidersContainer", &Siren::_collidersContainer);
    f.Field("_sirenRenderer", &Siren::_sirenRenderer);
    f.Field("_disabledMaterial", &Siren::_disabledMaterial);
    f.Field("_enabledMaterial", &Siren::_enabledMaterial);
    f.Field("_destroyParticles", &Siren::_destroyParticles);
    f.Field("_sirenSource", &Siren::_sirenSource);
    f.Field("_detachSource", &Siren::_detachSource);
    f.Field("_detachClip", &Siren::_detachClip);
  }

 private:
  void SwitchOn();
  void SwitchOff();
  void ShowMaterial(engine::Material* material);

  engine::Handle<CollidersContainer> _collidersContainer;
  engine::Handle<engine::MeshRenderer> _sirenRenderer;
  engine::AssetRef<engine::Material> _disabledMaterial;
  engine::AssetRef<engine::Material> _enabledMaterial;
  engine::Handle<engine::ParticleSystem> _destroyParticles;
  engine::Handle<engine::AudioSource> _sirenSource;
  // Kept apart from _sirenSource, which death stops just after the detach clip starts; one shared
  // source could cut the clip short.
  engine::Handle<engine::AudioSource> _detachSource;
  engine::AssetRef<engine::AudioClip> _detachClip;
  // Borrowed from the caller of Init and not freed here. Dispose does not clear it, so the object
  // must live as long as Interactable is used.
  IInteractable* _interactable = nullptr;
  bool _sirenActive = false;
};

}  // namespace bonebox
