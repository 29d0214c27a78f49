#pragma once
// One material's share of a surface at a point.
namespace bonebox {

class IThudraMaterial;

struct ThudraMaterialComposition {
  IThudraMaterial* Material = nullptr;
  float CompositionValue = 0;

  ThudraMaterialComposition() = default;
  ThudraMaterialComposition(IThudraMaterial* material, float compositionValue)
      : Material(material), CompositionValue(compositionValue) {}
};

}  // namespace bonebox
