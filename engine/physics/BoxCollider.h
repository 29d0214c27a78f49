/*
 * Supplies the Collider base with a box through BuildShape and with its offset through
 * ShapeCenter.
 */
#pragma once
// A box of `size` around `center`, both in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return _size; }
  void SetSize(const Vector3& size);

  Vector3 ClosestPoint(const Vector3& point) const override;

  template <class L>
  static void DeclareFields(L& f) {
    Collider::DeclareFields(f);
    // Bound to the setters, so a value read in takes the same path as one set from code.
    f.Property("center", &BoxCollider::center, &BoxCollider::SetCenter);
    f.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool inBody) const override;
  Vector3 ShapeCenter() const override { return _center; }

 private:
  Vector3 _center{0};
  // Whole edge lengths, not half extents; SetSize keeps them from being negative.
  Vector3 _size{1};
};

}  // namespace engine
