/*
 * Swaps a pane's material for a broken one on death, or hides the pane if that is not possible,
 * then starts the shard particles and sound. Initialization looks up the renderer, the sounds and
 * the intact material, which RestoreObject needs to undo the swap.
 */
#include "game/vehicles/damage/GlassDO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/damage/CarPackageSounds.h"

namespace bonebox::Korvel {

void GlassDO::InitDamageObject() {
  // This flag is separate from the base class's own, and keeps a repeated call from recording a
  // broken material as the default.
  if (_glassInited) return;
  _glassInited = true;
  DamageableObject::InitDamageObject();
  _renderer = GetComponent<engine::RendererComponent>();
  _sounds = gameObject().GetComponentInParent<CarPackageSounds>();
  if (engine::RendererComponent* renderer = _renderer.Get()) {
    _materials = renderer->sharedMaterials();
    if (_glassMaterialIndex >= 0 && _glassMaterialIndex < static_cast<int>(_materials.size()))
      _defaultGlassMaterial = _materials[static_cast<size_t>(_glassMaterialIndex)];
  }
}

void GlassDO::DoDeath() {
  if (engine::RendererComponent* renderer = _renderer.Get()) {
    // The index is checked against the renderer's actual slots, so a wrong one leads to hiding the
    // pane.
    const bool slotExists = _glassMaterialIndex >= 0 && _glassMaterialIndex < static_cast<int>(_materials.size());
    if (_brokenGlassMaterial.get() && slotExists) {
      _materials[static_cast<size_t>(_glassMaterialIndex)] = _brokenGlassMaterial.get();
      renderer->SetSharedMaterials(_materials);
    } else {
      renderer->SetEnabled(false);
    }
  }
  if (engine::ParticleSystem* shards = _shardsParticles.Get()) {
    // The particle object is switched on before Play because RestoreObject leaves it inactive.
    shards->gameObject().SetActive(true);
    shards->Play();
  }
  if (CarPackageSounds* sounds = _sounds.Get()) sounds->PlayGlassShards(_soundShardsType, transform().position());
}

void GlassDO::RestoreObject() {
  DamageableObject::RestoreObject();
  if (engine::RendererComponent* renderer = _renderer.Get()) {
    const bool slotExists = _glassMaterialIndex >= 0 && _glassMaterialIndex < static_cast<int>(_materials.size());
    // The same test as in DoDeath, so the branch taken at death is the one undone here.
    if (_brokenGlassMaterial.get() && slotExists) {
      _materials[static_cast<size_t>(_glassMaterialIndex)] = _defaultGlassMaterial;
      renderer->SetSharedMaterials(_materials);
    } else {
      renderer->SetEnabled(true);
    }
  }
  if (engine::ParticleSystem* shards = _shardsParticles.Get()) shards->gameObject().SetActive(false);
}

ENGINE_REGISTER_TYPE(GlassDO, "bonebox.Korvel.GlassDO", ::engine::Component, DamageableObject)

}  // namespace bonebox::Korvel
