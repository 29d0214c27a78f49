/*
 * Puts one texture on the shared materials of the object's renderers and particle systems when the
 * component wakes.
 */
#include "game/effects/interactions/EffectTexture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RendererComponent.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void EffectTexture::Awake() {
  engine::Texture2D* texture = _texture.get();
  // Without a texture the materials keep what they have, rather than being set to null.
  if (!texture) return;
  for (engine::RendererComponent* renderer : gameObject().GetComponents<engine::RendererComponent>())
    for (engine::Material* material : renderer->sharedMaterials())
      if (material) material->SetMainTexture(texture);
  // Particle systems carry their material in a field of their own, so they need a separate pass.
  for (engine::ParticleSystem* particles : gameObject().GetComponents<engine::ParticleSystem>())
    if (particles->material) particles->material->SetMainTexture(texture);
}

ENGINE_REGISTER_COMPONENT(EffectTexture, "bonebox.EffectTexture")

}  // namespace bonebox
