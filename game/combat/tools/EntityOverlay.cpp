/*
 * Lays a material on each mesh container of an entity or strips it off again, skipping null
 * materials and null containers. Applying does not check for an earlier layer, so removal searches
 * again after each pass.
 */
#include "game/combat/tools/EntityOverlay.h"

#include <algorithm>

#include "engine/render/RendererComponent.h"

namespace bonebox {
namespace {

bool AnyRendererHas(const MeshRenderersContainer& container, engine::Material* material) {
  for (const auto& renderer : container.Renderers()) {
    if (!renderer) continue;
    const auto& materials = renderer->sharedMaterials();
    if (std::find(materials.begin(), materials.end(), material) != materials.end()) return true;
  }
  return false;
}

}  // namespace

void ApplyOverlay(InteractableObject& entity, engine::Material* material) {
  if (!material) return;
  for (const auto& container : entity.MeshRenderersContainers())
    if (container) container->ApplyMaterial(material);
}

// Each RemoveMaterial call must take away at least one occurrence, because the loop runs until the
// search finds none.
void RemoveOverlay(InteractableObject& entity, engine::Material* material) {
  if (!material) return;
  for (const auto& container : entity.MeshRenderersContainers())
    if (container)
      while (AnyRendererHas(*container, material)) container->RemoveMaterial(material);
}

}  // namespace bonebox
