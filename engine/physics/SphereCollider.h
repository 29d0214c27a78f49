#pragma once
// A sphere of `radius` around `center`; the radius scales with the object's largest scale axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);
  float radius() const { return _radius; }
  void SetRadius(float radius);

  Vector3 ClosestPoint(const Vector3& point) const override;

  template <class L>
  static void DeclareFields(L& f) {
    Collider::DeclareFields(f);
    f.Property("center", &SphereCollider::center, &SphereCollider::SetCenter);
    f.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool inBody) const override;
  Vector3 ShapeCenter() const override { return _center; }

 private:
  Vector3 _center{0};
  float _radius = 0.5f;
};

}  // namespace engine
