#include "game/combat/gore/BloodEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "game/effects/interactions/EffectTexture.h"

namespace bonebox {

int AliveBloodEffects(const engine::Engine& engine) {
  int alive = 0;
  // Pooled copies wait inactive, so only the ones in use are found.
  for (EffectTexture* look : engine.FindObjectsOfType<EffectTexture>()) {
    const engine::Texture2D* texture = look->Texture();
    if (!texture || texture->address() != kBloodTexture) continue;
    // A burst lives while it has particles or still emits; a mark, while it is placed.
    const auto* particles = look->gameObject().GetComponent<engine::ParticleSystem>();
    if (!particles || particles->IsAlive()) ++alive;
  }
  return alive;
}

}  // namespace bonebox
