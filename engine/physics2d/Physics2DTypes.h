#pragma once
// The plain records of the 2D physics API: body types, force modes, contact records and ray hits.
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

struct ContactPoint2D {
  Vector2 point{0};
  Vector2 normal{0};  // out of the other collider, into this one
  float separation = 0;  // negative while penetrating
  Collider2D* collider = nullptr;  // this side's collider
  Collider2D* otherCollider = nullptr;
};

// What a 2D collision handler receives; valid only during the call (the record is reused).
struct Collision2D {
  Collider2D* collider = nullptr;  // the other collider
  Collider2D* otherCollider = nullptr;  // this side's collider
  Rigidbody2D* rigidbody = nullptr;  // the other body, null for a static collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;
  std::vector<ContactPoint2D> contacts;
  Vector2 relativeVelocity{0};  // other minus this

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

// A 2D ray hit; a miss has every field zero and converts to false.
struct RaycastHit2D {
  Vector2 point{0};
  Vector2 normal{0};
  float distance = 0;
  float fraction = 0;
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
