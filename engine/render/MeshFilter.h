#pragma once
// Holds the mesh a MeshRenderer on the same object draws: shared, or this object's own copy
// made on first `mesh()` access (for editing, e.g. dents).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace engine {

class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    _ownsCopy = false;
    _primitive = -1;
  }
  // Templates name a generated primitive (PrimitiveType as a number; -1 for none). Every filter
  // of one primitive shares its mesh until it asks for its own copy.
  int primitive() const { return _primitive; }
  void SetPrimitive(int type) {
    if (type < 0 || type > static_cast<int>(PrimitiveType::Quad)) {
      SetSharedMesh(nullptr);
      return;
    }
    SetSharedMesh(Primitives::Shared(static_cast<PrimitiveType>(type)));
    _primitive = type;
  }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Property("primitive", &MeshFilter::primitive, &MeshFilter::SetPrimitive);
  }
  // The object's own copy, made once; later calls return the same copy.
  Mesh* mesh() {
    if (!_mesh) return nullptr;
    if (!_ownsCopy) {
      _mesh = std::shared_ptr<Mesh>(_mesh->Clone());
      _ownsCopy = true;
    }
    return _mesh.get();
  }

 private:
  std::shared_ptr<Mesh> _mesh;
  bool _ownsCopy = false;
  int _primitive = -1;
};

}  // namespace engine
