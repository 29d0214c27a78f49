/*
 * Keeps a component's physics settings in fields and mirrors them into a Box2D body while it has
 * one. OnEnable hands the component to PhysicsWorld2D; _world and _body are not assigned by the
 * methods here, which just test them for null. Property setters store first and then call Apply if
 * a body exists. Queries read the live body, or fall back to the stored velocities and the
 * object's Transform.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::Rigidbody2D, "engine.Rigidbody2D")

namespace engine {

using namespace physics2d_detail;

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (_world) _world->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Of(Engine::Current()).AddBody(*this); }

void Rigidbody2D::OnDisable() {
  if (_world) _world->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _bodyType = type;
  if (_body) Apply();
}

void Rigidbody2D::SetMass(float mass) {
  // Finite runs first because std::max would let a NaN through; NaN becomes 1, while 0 or -5
  // becomes 1e-4, so the mass stays positive.
  _mass = std::max(Finite(mass, 1), 1e-4f);
  if (_body) Apply();
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = Finite(scale, 1);
  if (_body) Apply();
}

void Rigidbody2D::SetDrag(float drag) {
  _drag = std::max(Finite(drag, 0), 0.0f);
  if (_body) Apply();
}

void Rigidbody2D::SetAngularDrag(float drag) {
  _angularDrag = std::max(Finite(drag, 0.05f), 0.0f);
  if (_body) Apply();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  _freezeRotation = on;
  if (_body) Apply();
}

void Rigidbody2D::Apply() {
  // Indexed by the numeric value of _bodyType, so this order is tied to that of RigidbodyType2D.
  static constexpr b2BodyType kTypes[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
  _body->SetType(kTypes[static_cast<int>(_bodyType)]);
  _body->SetLinearDamping(_drag);
  _body->SetAngularDamping(_angularDrag);
  _body->SetGravityScale(_gravityScale);
  _body->SetFixedRotation(_freezeRotation);
  if (_bodyType != RigidbodyType2D::Dynamic) return;
  // Box2D's mass comes from fixture density; scale it (and the inertia) to the body's mass.
  _body->ResetMassData();
  b2MassData data;
  _body->GetMassData(&data);
  // Fixtures weighing 4 with inertia 2 and a _mass of 1 give ratio 0.25 and inertia 0.5. A body
  // whose fixtures weigh nothing keeps its inertia unscaled, avoiding a division by zero.
  const float ratio = data.mass > 0 ? _mass / data.mass : 1;
  data.mass = _mass;
  data.I *= ratio;
  _body->SetMassData(&data);
  // A sleeping body is not simulated, so new settings would show no effect until something else
  // woke it.
  _body->SetAwake(true);
}

Vector2 Rigidbody2D::velocity() const { return _body ? ToGlm(_body->GetLinearVelocity()) : _storedVelocity; }

void Rigidbody2D::SetVelocity(const Vector2& v) {
  // This copy answers velocity() while there is no body.
  _storedVelocity = v;
  if (_body) _body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const { return _body ? _body->GetAngularVelocity() : _storedAngularVelocity; }

void Rigidbody2D::SetAngularVelocity(float w) {
  _storedAngularVelocity = w;
  if (_body) _body->SetAngularVelocity(w);
}

Vector2 Rigidbody2D::position() const {
  if (_body) return ToGlm(_body->GetPosition());
  const Vector3 p = transform().position();
  return Vector2(p.x, p.y);
}

Vector2 Rigidbody2D::worldCenterOfMass() const { return _body ? ToGlm(_body->GetWorldCenter()) : position(); }

float Rigidbody2D::rotation() const {
  return glm::degrees(_body ? _body->GetAngle() : AngleOf(transform().rotation()));
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
  // Without a body the force is dropped, not queued for later.
  if (!_body) return;
  if (mode == ForceMode2D::Force) _body->ApplyForceToCenter(ToB2(force), true);
  else _body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!_body) return;
  if (mode == ForceMode2D::Force) _body->ApplyTorque(torque, true);
  else _body->ApplyAngularImpulse(torque, true);
}

}  // namespace engine
