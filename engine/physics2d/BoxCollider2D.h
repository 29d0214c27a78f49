/*
 * Declares a box collider whose size is listed as a property with its setter, not as a raw field,
 * so a write through it gets SetSize's checks and rebuild.
 */
#pragma once
// A rectangle centred on the collider's offset.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return _size; }
  void SetSize(const Vector2& size);

  template <class L>
  static void DeclareFields(L& f) {
    Collider2D::DeclareFields(f);
    f.Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
  }

 protected:
  void BuildShapes(const Vector2& scale, const b2Transform& place, std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  Vector2 _size{1, 1};
};

}  // namespace engine
