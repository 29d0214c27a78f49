#pragma once
// What every drawable component shares: an `enabled` flag, a material array, shadow and probe
// flags and world bounds. Materials are either shared (not owned: they belong to the asset store
// or their creator) or per-renderer instances made on first `material()` / `materials()` access
// and owned here.
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

class Mesh;
class BonePalette;

// The box around a box moved by a matrix: the centre moves with it, the extents through |M|.
Bounds TransformedBounds(const glm::mat4& m, const Bounds& local);

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class RendererComponent : public Component {
 public:
  ~RendererComponent() override;

  // The mesh drawn this frame (skinned renderers give their deformed copy, in world space).
  virtual const Mesh* DrawMesh() const = 0;
  // Called once per frame before culling.
  virtual void PrepareForDraw() {}

  // What the back end draws: a mesh, its matrix to world and, for a skinned mesh, the bone
  // palette that takes its bind pose to world space on the GPU (the matrix is then identity).
  struct RenderSource {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1};
    const BonePalette* bones = nullptr;
  };
  // By default DrawMesh() with this object's matrix.
  virtual RenderSource renderSource() const;

  Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
  void SetSharedMaterial(Material* material);
  const std::vector<Material*>& sharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<Material*> materials);
  // This renderer's own copy of the first material, made on first call.
  Material* material();
  // Own copies of every material.
  const std::vector<Material*>& materials();

  // World-space bounds of what is drawn.
  virtual Bounds bounds() const;

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  bool lightProbes = true;       // stored for content; we have no probes
  bool reflectionProbes = true;  // stored for content; we have no probes
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("shadowCastingMode", &RendererComponent::shadowCastingMode);
    f.Field("receiveShadows", &RendererComponent::receiveShadows);
    f.Field("lightProbes", &RendererComponent::lightProbes);
    f.Field("reflectionProbes", &RendererComponent::reflectionProbes);
    f.Field("sortingOrder", &RendererComponent::sortingOrder);
    f.Property("materials", &RendererComponent::materialRefs, &RendererComponent::SetMaterialRefs);
  }

  // The shared materials as asset references, for templates.
  std::vector<AssetRef<Material>> materialRefs() const;
  void SetMaterialRefs(std::vector<AssetRef<Material>> refs);

 private:
  Material* Instantiate(size_t index);

  std::vector<Material*> _materials;
  std::vector<std::unique_ptr<Material>> _instances;
};

}  // namespace engine
