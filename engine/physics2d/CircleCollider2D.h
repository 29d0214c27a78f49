#pragma once
// A circle on the collider's offset; the larger of the object's X and Y scale scales its radius.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);

  template <class L>
  static void DeclareFields(L& f) {
    Collider2D::DeclareFields(f);
    f.Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
  }

 protected:
  void BuildShapes(const Vector2& scale, const b2Transform& place, std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
