/*
 * Adds one shared outline material to the end of each renderer's material list and later takes the
 * last one off again. Highlight and Deactivate both walk the container's current renderers, and
 * one flag decides which of the two may act. Each list is edited as a local copy and then set back
 * whole.
 */
#include "game/entities/interactive/OutlineHighlighter.h"

#include <algorithm>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/MeshRenderersContainer.h"

namespace bonebox {

void OutlineHighlighter::Highlight() {
  MeshRenderersContainer* container = _meshRenderersContainer.Get();
  if (!container || _isHighlighted) return;
  engine::AssetStore* store = engine::AssetStore::Current();
  std::string error;
  // A cached load: the store keeps the material for the run after the first call.
  engine::Material* outline = store ? store->Load<engine::Material>(OUTLINE_MATERIAL_PATH, &error) : nullptr;
  // Leaving before the flag is set means a failed load changes no renderer, and the next Highlight
  // tries again.
  if (!outline) {
    engine::log::Error(std::string("[OUTLINE] No outline material at \"") + OUTLINE_MATERIAL_PATH + "\": " + error);
    return;
  }
  for (const auto& handle : container->Renderers()) {
    engine::RendererComponent* renderer = handle.Get();
    if (!renderer) continue;
    std::vector<engine::Material*> materials = renderer->sharedMaterials();
    materials.push_back(outline);
    renderer->SetSharedMaterials(std::move(materials));
  }
  _isHighlighted = true;
}

void OutlineHighlighter::Deactivate() {
  MeshRenderersContainer* container = _meshRenderersContainer.Get();
  if (!container || !_isHighlighted) return;
  for (const auto& handle : container->Renderers()) {
    engine::RendererComponent* renderer = handle.Get();
    // back() on an empty vector is undefined, so a renderer without materials is passed over.
    if (!renderer || renderer->sharedMaterials().empty()) continue;
    std::vector<engine::Material*> materials = renderer->sharedMaterials();
    engine::Material* last = materials.back();
    materials.erase(std::find(materials.begin(), materials.end(), last));
    renderer->SetSharedMaterials(std::move(materials));
  }
  _isHighlighted = false;
}

ENGINE_REGISTER_COMPONENT(OutlineHighlighter, "bonebox.OutlineHighlighter")

}  // namespace bonebox
