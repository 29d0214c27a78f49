#pragma once
// What a Bullet collision object stands for: a body's compound (body set, collider null) or one
// collider's own object (collider set; body set when a trigger rides on a body).
namespace engine {

class Collider;
class Rigidbody;

struct PhysicsProxy {
  Rigidbody* body = nullptr;
  Collider* collider = nullptr;
};

}  // namespace engine
