#pragma once
// Contact points and collision reports as the effects library sees them: the same shape whether
// the physics engine reported a 3D contact, a 2D one, or a trigger volume made one up.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class Collider2D;
struct Collision2D;
struct ContactPoint2D;
}  // namespace engine

namespace bonebox {

enum class PhysicsType : int32_t { Physics3D = 0, Physics2D = 1, Unknown = 2 };

// The instance id of a collider's shared physic material; 0 without a collider or a material.
int32_t PhysicMaterialIdOf(const engine::Collider* collider);
int32_t PhysicMaterialIdOf(const engine::Collider2D* collider);

class IThudraContactPoint {
 public:
  virtual ~IThudraContactPoint() = default;
  virtual engine::Vector3 GetPoint() const = 0;
  virtual engine::Vector3 GetNormal() const = 0;
  virtual engine::GameObject* GetThisObject() const = 0;
  virtual engine::GameObject* GetOtherObject() const = 0;
  virtual PhysicsType GetPhysicsType() const = 0;
  virtual int32_t GetThisPhysicsMaterialID() const = 0;
  virtual int32_t GetOtherPhysicsMaterialID() const = 0;
};

struct ThudraContactPoint final : IThudraContactPoint {
  engine::Vector3 Point{0};
  engine::Vector3 Normal{0};
  engine::Handle<engine::GameObject> ThisObject;
  engine::Handle<engine::GameObject> OtherObject;
  bonebox::PhysicsType PhysicsType = bonebox::PhysicsType::Unknown;
  int32_t ThisPhysicsMaterialID = 0;
  int32_t OtherPhysicsMaterialID = 0;

  ThudraContactPoint() = default;
  // From a 3D contact: "this" is the contact's own collider.
  explicit ThudraContactPoint(const engine::ContactPoint& contact);
  // From a 2D contact, in the plane z = 0.
  explicit ThudraContactPoint(const engine::ContactPoint2D& contact);
  // A copy of any contact point's seven properties.
  static ThudraContactPoint CopyOf(const IThudraContactPoint& other);

  engine::Vector3 GetPoint() const override { return Point; }
  engine::Vector3 GetNormal() const override { return Normal; }
  engine::GameObject* GetThisObject() const override { return ThisObject.Get(); }
  engine::GameObject* GetOtherObject() const override { return OtherObject.Get(); }
  bonebox::PhysicsType GetPhysicsType() const override { return PhysicsType; }
  int32_t GetThisPhysicsMaterialID() const override { return ThisPhysicsMaterialID; }
  int32_t GetOtherPhysicsMaterialID() const override { return OtherPhysicsMaterialID; }
};

template <class TContact>
class IThudraCollisionWrapper {
 public:
  virtual ~IThudraCollisionWrapper() = default;
  virtual int ContactCount() const = 0;
  virtual bonebox::PhysicsType GetPhysicsType() const = 0;
  virtual TContact GetContact(int index) const = 0;
};

// A whole collision report of the 3D or the 2D physics engine. It only points at the engine's
// record, which is valid during the contact callback, so a wrapper must not outlive the callback.
struct ThudraCollisionWrapper final : IThudraCollisionWrapper<ThudraContactPoint> {
  int _contactCount = 0;
  bonebox::PhysicsType _physicsType = bonebox::PhysicsType::Unknown;
  const engine::Collision* _collision = nullptr;
  const engine::Collision2D* _collision2D = nullptr;

  explicit ThudraCollisionWrapper(const engine::Collision& collision)
      : _contactCount(collision.contactCount()), _physicsType(PhysicsType::Physics3D), _collision(&collision) {}
  explicit ThudraCollisionWrapper(const engine::Collision2D& collision);

  int ContactCount() const override { return _contactCount; }
  bonebox::PhysicsType GetPhysicsType() const override { return _physicsType; }
  ThudraContactPoint GetContact(int index) const override;
};

// One synthetic contact (trigger volumes): every index gives the same contact.
struct ThudraCollisionSingleContactWrapper final : IThudraCollisionWrapper<ThudraContactPoint> {
  bonebox::PhysicsType _physicsType = bonebox::PhysicsType::Unknown;
  ThudraContactPoint _contact;

  ThudraCollisionSingleContactWrapper(const ThudraContactPoint& contactPoint, bonebox::PhysicsType physicsType)
      : _physicsType(physicsType), _contact(contactPoint) {}

  int ContactCount() const override { return 1; }
  bonebox::PhysicsType GetPhysicsType() const override { return _physicsType; }
  ThudraContactPoint GetContact(int) const override { return _contact; }
};

}  // namespace bonebox
