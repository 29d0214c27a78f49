/*
 * Switches a set of renderers on or off together and stacks extra materials on them. The list
 * comes from the template or from TryFillContainer, and entries whose renderer is gone are
 * skipped.
 */
#include "game/entities/interactive/MeshRenderersContainer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void MeshRenderersContainer::Show() {
  for (const auto& renderer : _renderers)
    if (renderer) renderer->SetEnabled(true);
}

void MeshRenderersContainer::Hide() {
  for (const auto& renderer : _renderers)
    if (renderer) renderer->SetEnabled(false);
}

void MeshRenderersContainer::ApplyMaterial(engine::Material* material) {
  for (const auto& renderer : _renderers) {
    if (!renderer) continue;
    // A copy, so the appended material counts only once the list is set back.
    std::vector<engine::Material*> materials = renderer->sharedMaterials();
    materials.push_back(material);
    renderer->SetSharedMaterials(std::move(materials));
  }
}

void MeshRenderersContainer::RemoveMaterial(engine::Material* material) {
  for (const auto& renderer : _renderers) {
    if (!renderer) continue;
    std::vector<engine::Material*> materials = renderer->sharedMaterials();
    // One removal undoes one ApplyMaterial: A, M, M becomes A, M, so overlapping users of the same
    // material do not cancel each other.
    if (auto it = std::find(materials.begin(), materials.end(), material); it != materials.end()) materials.erase(it);
    renderer->SetSharedMaterials(std::move(materials));
  }
}

void MeshRenderersContainer::TryFillContainer() {
  ClearContainer();
  // The fallback covers a call made before Awake has filled in the root.
  engine::Transform* root = _renderersRoot ? _renderersRoot.Get() : &transform();
  for (engine::RendererComponent* renderer : root->gameObject().GetComponentsInChildren<engine::RendererComponent>())
    _renderers.emplace_back(renderer);
}

void MeshRenderersContainer::Awake() {
  if (!_renderersRoot) _renderersRoot = &transform();
}

ENGINE_REGISTER_COMPONENT(MeshRenderersContainer, "bonebox.MeshRenderersContainer")

}  // namespace bonebox
