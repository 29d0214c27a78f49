/*
 * Adds or removes a material across an entity's renderers. Both public methods hand a small list
 * edit to ForEachRenderer, which does the walking and skips whatever no longer exists.
 */
#include "game/entities/interactive/InteractableObjectHigthlighter.h"

#include <algorithm>
#include <vector>

#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/MeshRenderersContainer.h"

namespace bonebox {

namespace {
// Edits a local copy of each renderer's material list, so the change takes effect only when the
// copy is set back. A null entity or one being destroyed is left untouched.
template <class Change>
void ForEachRenderer(InteractableObject* entity, Change change) {
  if (!entity || entity->IsBeingDestroyed()) return;
  for (const auto& container : entity->MeshRenderersContainers()) {
    if (!container) continue;
    for (const auto& handle : container->Renderers()) {
      engine::RendererComponent* renderer = handle.Get();
      if (!renderer) continue;
      std::vector<engine::Material*> materials = renderer->sharedMaterials();
      change(materials);
      renderer->SetSharedMaterials(std::move(materials));
    }
  }
}
}  // namespace

void InteractableObjectHigthlighter::HighlightInteraciveObject(InteractableObject* interactiveObject,
                                                               engine::Material* material) {
  // The material is not checked for null here; callers must pass a real one.
  ForEachRenderer(interactiveObject, [material](std::vector<engine::Material*>& materials) { materials.push_back(material); });
}

void InteractableObjectHigthlighter::UnhighlightInteractiveObject(InteractableObject* interactiveObject,
                                                                  engine::Material* material) {
  ForEachRenderer(interactiveObject, [material](std::vector<engine::Material*>& materials) {
    // Drops all copies while keeping the order of the rest: A, M, B, M becomes A, B.
    materials.erase(std::remove(materials.begin(), materials.end(), material), materials.end());
  });
}

}  // namespace bonebox
