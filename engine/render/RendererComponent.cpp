/*
 * Registers a renderer while it is enabled and gives the draw code its mesh, matrix, bounds and
 * materials. _materials is the list to draw with, holding raw pointers, while _instances owns the
 * clones made when material() or materials() is called. Reading through those two therefore
 * changes the list; the shared setters replace entries without cloning.
 */
#include "engine/render/RendererComponent.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

RendererComponent::~RendererComponent() = default;

void RendererComponent::OnEnable() { RenderRegistry::Add(RenderRegistry::Current().renderers, this); }
void RendererComponent::OnDisable() { RenderRegistry::Remove(RenderRegistry::Current().renderers, this); }

void RendererComponent::SetSharedMaterial(Material* material) {
  // Only slot 0 changes; further materials stay.
  if (_materials.empty()) _materials.push_back(material);
  else _materials[0] = material;
}

void RendererComponent::SetSharedMaterials(std::vector<Material*> materials) { _materials = std::move(materials); }

// The index must be within _materials. A null entry stays null.
Material* RendererComponent::Instantiate(size_t index) {
  Material* current = _materials[index];
  if (!current) return nullptr;
  // Already one of ours: keep it, so repeated calls change the same instance.
  for (const auto& owned : _instances)
    if (owned.get() == current) return current;
  _instances.push_back(current->Clone());
  // The list now points at the clone, so changes no longer reach the shared material.
  _materials[index] = _instances.back().get();
  return _materials[index];
}

Material* RendererComponent::material() { return _materials.empty() ? nullptr : Instantiate(0); }

const std::vector<Material*>& RendererComponent::materials() {
  for (size_t i = 0; i < _materials.size(); ++i) Instantiate(i);
  return _materials;
}

RendererComponent::RenderSource RendererComponent::renderSource() const {
  return {DrawMesh(), transform().localToWorldMatrix(), nullptr};
}

Bounds RendererComponent::bounds() const {
  const Mesh* mesh = DrawMesh();
  // Without a mesh the box is a point at the object's position.
  if (!mesh) return Bounds{transform().position(), Vector3(0)};
  return TransformedBounds(transform().localToWorldMatrix(), mesh->bounds());
}

// Gives the axis-aligned box around the transformed box. Absolute values make every axis add to
// the size: a quarter turn about Z takes extents (1, 2, 3) to (2, 1, 3).
Bounds TransformedBounds(const glm::mat4& m, const Bounds& local) {
  const Vector3 center = Vector3(m * glm::vec4(local.center, 1));
  Vector3 extents(0);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) extents[row] += std::abs(m[col][row]) * local.extents[col];
  return Bounds{center, extents};
}

std::vector<AssetRef<Material>> RendererComponent::materialRefs() const {
  std::vector<AssetRef<Material>> refs;
  // A null material keeps its place with an empty address, so slot numbers survive a round trip.
  for (Material* m : _materials) refs.emplace_back(m, m ? m->address() : std::string());
  return refs;
}

void RendererComponent::SetMaterialRefs(std::vector<AssetRef<Material>> refs) {
  std::vector<Material*> materials;
  for (const auto& r : refs) materials.push_back(r.get());
  SetSharedMaterials(std::move(materials));
}

}  // namespace engine
