/*
 * Builds a drawable copy of an entity template and works out the box it fills. BuildEntityPreview
 * makes a group for each container that has a renderers root, and under it one part for each
 * renderer with a mesh. EntityPreviewBounds creates nothing and only reads the template's
 * colliders. The two share no state and can be called in either order.
 */
#include "game/sandbox/tools/EntityPreview.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/entities/interactive/ColliderShapeBounds.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/tools/SpawnPlacement.h"

namespace bonebox {
namespace {

// A skinned renderer carries its mesh itself, others take it from a MeshFilter beside them. Null
// means there is nothing to draw, and the caller skips the renderer.
std::shared_ptr<engine::Mesh> MeshOf(const engine::RendererComponent& renderer) {
  if (auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(&renderer)) return skinned->sharedMesh();
  if (auto* filter = renderer.GetComponent<engine::MeshFilter>()) return filter->sharedMesh();
  return nullptr;
}

const engine::Transform& TopOf(const engine::Transform& t) {
  const engine::Transform* top = &t;
  while (top->parent()) top = top->parent();
  return *top;
}

}  // namespace

engine::GameObject* BuildEntityPreview(const InteractableObject& prototype, engine::Material* material,
                                       engine::Transform& parent) {
  const engine::Transform* prototypeRoot = prototype.Root();
  const engine::Vector3 rootScale = prototypeRoot ? prototypeRoot->localScale() : engine::Vector3(1.0f);
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* view = engine.CreateGameObject("EntityView", &parent);
  for (const auto& containerHandle : prototype.MeshRenderersContainers()) {
    const MeshRenderersContainer* container = containerHandle.Get();
    const engine::Transform* renderersRoot = container ? container->RenderersRoot() : nullptr;
    if (!renderersRoot) continue;
    engine::GameObject* group = engine.CreateGameObject(container->gameObject().name(), &view->transform());
    group->transform().SetLocalPosition(renderersRoot->localPosition());
    group->transform().SetLocalRotation(renderersRoot->localRotation());
    group->transform().SetLocalScale(renderersRoot->localScale());
    for (const auto& rendererHandle : container->Renderers()) {
      const engine::RendererComponent* renderer = rendererHandle.Get();
      if (!renderer) continue;
      std::shared_ptr<engine::Mesh> mesh = MeshOf(*renderer);
      if (!mesh) continue;
      // Parts become direct children of the group, so the pose is taken relative to the renderers
      // root and not to the renderer's own parent.
      const LocalPose pose = LocalPoseUnder(*renderersRoot, renderer->transform());
      engine::GameObject* part = engine.CreateGameObject(renderer->gameObject().name(), &group->transform());
      part->transform().SetLocalPositionAndRotation(pose.position, pose.rotation);
      part->transform().SetLocalScale(pose.scale);
      part->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
      // Skinned meshes are drawn by a plain MeshRenderer too, so the preview does not follow any
      // bones.
      auto* drawn = part->AddComponent<engine::MeshRenderer>();
      // Each material slot of the source gets the preview material: three materials give three
      // copies, and a renderer with none still gets one.
      const size_t slots = std::max<size_t>(1, renderer->sharedMaterials().size());
      drawn->SetSharedMaterials(std::vector<engine::Material*>(slots, material));
      drawn->shadowCastingMode = engine::ShadowCastingMode::Off;
      drawn->receiveShadows = false;
      drawn->lightProbes = false;
      drawn->reflectionProbes = false;
    }
  }
  // Only the root's scale is copied; its position and rotation are left out, because the preview
  // is placed by whoever moves it.
  view->transform().SetLocalScale(rootScale);
  return view;
}

std::optional<engine::Bounds> EntityPreviewBounds(const InteractableObject& prototype) {
  if (prototype.CollidersContainers().empty()) return std::nullopt;
  const CollidersContainer* container = prototype.CollidersContainers().front().Get();
  if (!container) return std::nullopt;
  // This holds as soon as one axis differs from zero, so a flat box such as (2, 0, 2) is used as
  // it is.
  if (container->Bounds().size() != engine::Vector3(0)) return container->Bounds();
  const engine::Transform* root = prototype.Root();
  if (!root) return std::nullopt;
  // Boxes are measured from the topmost transform, so an offset of the entity's root below it is
  // included.
  const engine::Transform& space = TopOf(*root);
  std::optional<engine::Bounds> bounds;
  for (const engine::Collider* collider : root->gameObject().GetComponentsInChildren<engine::Collider>()) {
    if (collider->isTrigger()) continue;
    const std::optional<engine::Bounds> box = ColliderShapeBounds(*collider, space);
    if (!box) continue;
    // The first box starts the union; growing a default box instead could pull in space that no
    // collider fills.
    if (bounds) bounds->Encapsulate(*box);
    else bounds = box;
  }
  return bounds;
}

}  // namespace bonebox
