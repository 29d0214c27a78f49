#pragma once
// A ribbon through a list of points (world space by default), facing the camera, of a width
// that runs from the start to the end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Material;

class LineRenderer : public Component {
 public:
  int positionCount() const { return static_cast<int>(_positions.size()); }
  // New points start at the origin; negative counts read as 0.
  void SetPositionCount(int count);
  // An index out of range is ignored with a warning.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
  const std::vector<Vector3>& positions() const { return _positions; }

  float widthMultiplier() const { return startWidth; }
  void SetWidth(float width) { startWidth = endWidth = width; }

  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white;
  Color endColor = Color::white;
  bool useWorldSpace = true;
  Material* material = nullptr;  // not owned
  // The material as an asset reference, for templates.
  AssetRef<Material> materialRef() const { return AssetRef<Material>(material, material ? material->address() : std::string()); }
  void SetMaterialRef(AssetRef<Material> ref) { material = ref.get(); }
  int sortingLayer = 0;
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Property("material", &LineRenderer::materialRef, &LineRenderer::SetMaterialRef);
    f.Field("positions", &LineRenderer::_positions);
    f.Field("startWidth", &LineRenderer::startWidth);
    f.Field("endWidth", &LineRenderer::endWidth);
    f.Field("startColor", &LineRenderer::startColor);
    f.Field("endColor", &LineRenderer::endColor);
    f.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    f.Field("sortingLayer", &LineRenderer::sortingLayer);
    f.Field("sortingOrder", &LineRenderer::sortingOrder);
  }

 private:
  std::vector<Vector3> _positions;
};

}  // namespace engine
