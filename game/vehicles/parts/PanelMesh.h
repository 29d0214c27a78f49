#pragma once
// A car body panel's mesh: a box of the given size whose faces are divided into a grid, so that a
// dent has vertices to move (a plain cube has only its corners). The top can be narrowed (a cabin
// or a bonnet that slopes in). Built when the object wakes, before the deformer reads it.
#include "engine/core/Component.h"
#include <memory>

#include "engine/math/Types.h"

namespace engine {
class Mesh;
}

namespace bonebox {

class PanelMesh : public engine::Component {
 public:
  static constexpr int kMaxDivisions = 32;

  void Awake() override;
  void SetShape(const engine::Vector3& size, int divisions, const engine::Vector2& topTaper) {
    _size = size;
    _divisions = divisions;
    _topTaper = topTaper;
  }
  // The mesh alone, for tests and tools.
  static std::shared_ptr<engine::Mesh> Build(const engine::Vector3& size, int divisions, const engine::Vector2& topTaper);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("size", &PanelMesh::_size);
    f.Field("divisions", &PanelMesh::_divisions);
    f.Field("topTaper", &PanelMesh::_topTaper);
  }

 private:
  engine::Vector3 _size{1};
  int _divisions = 8;
  engine::Vector2 _topTaper{1, 1};  // x and z scale of the top face
};

}  // namespace bonebox
