#pragma once
// A simulated 2D body in the XY plane: it moves its object (x, y and the turn about Z) and every
// Collider2D below it that has no nearer body. Setters work outside a running world (templates);
// values apply when the body joins. Angular velocity is in radians per second, rotation in degrees.
#include "engine/core/Component.h"
#include "engine/physics2d/Physics2DTypes.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return _bodyType; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  float mass() const { return _mass; }
  void SetMass(float mass);
  float gravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool on);

  Vector2 velocity() const;
  void SetVelocity(const Vector2& v);
  float angularVelocity() const;
  void SetAngularVelocity(float radiansPerSecond);
  Vector2 position() const;
  float rotation() const;
  // The centre of mass in world space; the body's origin while it is outside the world.
  Vector2 worldCenterOfMass() const;

  void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  b2Body* box2dBody() const { return _body; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType);
    f.Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass);
    f.Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale);
    f.Property("drag", &Rigidbody2D::drag, &Rigidbody2D::SetDrag);
    f.Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag);
    f.Property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  // Type, damping, gravity and mass pushed into the Box2D body.
  void Apply();

  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  float _mass = 1;
  float _gravityScale = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  bool _freezeRotation = false;
  Vector2 _storedVelocity{0};
  float _storedAngularVelocity = 0;

  PhysicsWorld2D* _world = nullptr;
  b2Body* _body = nullptr;
  uint32_t _syncedVersion = 0;
};

}  // namespace engine
