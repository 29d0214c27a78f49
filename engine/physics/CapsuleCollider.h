#pragma once
// A capsule around `center`: `height` is the whole length, end caps included, along local axis
// `direction` (0 = X, 1 = Y, 2 = Z).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  int direction() const { return _direction; }
  void SetDirection(int direction);

  Vector3 ClosestPoint(const Vector3& point) const override;

  template <class L>
  static void DeclareFields(L& f) {
    Collider::DeclareFields(f);
    f.Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter);
    f.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    f.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    f.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool inBody) const override;
  Vector3 ShapeCenter() const override { return _center; }

 private:
  // The world-space segment between the cap centres and the world radius.
  void WorldSegment(Vector3& a, Vector3& b, float& radius) const;
  // Radius and cylinder half length once the object's scale is applied.
  void ScaledDimensions(const Vector3& scale, float& radius, float& halfLength) const;

  Vector3 _center{0};
  float _radius = 0.5f;
  float _height = 2;
  int _direction = 1;
};

}  // namespace engine
