/*
 * Drives props by force, by kinematic turning or by a plain transform spin. Switching a motor sets
 * one flag and starts or stops its effects; the physics tick reads that flag and pushes the body
 * only while it is set. Effects and push are independent, so a motor without sound or rotor still
 * pushes.
 */
#include "game/entities/props/SimpleMotors.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void SimpleRotator::Update() {
  // A zero or negative turn time means standing still, which also keeps the division below
  // defined.
  if (!_running || _fullRotateTime <= 0) return;
  // At 0.3 seconds a turn this is 1200 degrees a second, or 24 degrees in a 0.02 s frame.
  transform().Rotate(engine::Vector3(0, 0, 1), 360.0f / _fullRotateTime * engine::Time::deltaTime(), engine::Space::Self);
}

void SwitchableMotor::Toggle() {
  if (_isActive)
    Deactivate();
  else
    Activate();
}

// The current state is not checked, so a second call in a row runs the effects' Play or Run again.
void SwitchableMotor::Activate() {
  _isActive = true;
  SwitchEffects(true);
}

void SwitchableMotor::Deactivate() {
  _isActive = false;
  SwitchEffects(false);
}

namespace {

void Switch(engine::AudioSource* audio, bool on) {
  if (!audio) return;
  if (on)
    audio->Play();
  else
    audio->Stop();
}

void Switch(engine::ParticleSystem* particles, bool on) {
  if (!particles) return;
  if (on)
    particles->Play();
  else
    particles->Stop();
}

void Switch(SimpleRotator* rotator, bool on) {
  if (!rotator) return;
  if (on)
    rotator->Run();
  else
    rotator->Stop();
}

}  // namespace

void SimplePropeller::SwitchEffects(bool on) {
  Switch(_audio.Get(), on);
  Switch(_rotor.Get(), on);
}

void SimplePropeller::FixedTick() {
  if (!IsActive() || !_rigidbody) return;
  _rigidbody->AddForce(_rigidbody->transform().up() * _force, engine::ForceMode::Force);
}

void SimpleTurbine::SwitchEffects(bool on) {
  Switch(_particles.Get(), on);
  Switch(_audio.Get(), on);
  Switch(_bladeRotator.Get(), on);
}

void SimpleTurbine::FixedTick() {
  if (!IsActive() || !_rigidbody) return;
  // Without a force point the push goes through the centre of mass and so adds no spin.
  const engine::Vector3 at = _forcePosition ? _forcePosition->position() : _rigidbody->worldCenterOfMass();
  _rigidbody->AddForceAtPosition(_rigidbody->transform().forward() * _force, at, engine::ForceMode::Force);
}

void SimpleKinematicRotation::FixedTick() {
  if (!_rigidbody) return;
  engine::Vector3 axis(0);
  switch (_rotateAxis) {
    case AxisFlags::X: axis = {1, 0, 0}; break;
    case AxisFlags::Y: axis = {0, 1, 0}; break;
    case AxisFlags::Z: axis = {0, 0, 1}; break;
    default: return;  // none, or several axes at once: no single axis to turn about
  }
  const float degrees = _rotateSpeed * engine::Time::deltaTime();
  // Multiplying on the right turns about the body's own axis, not the world's: speed 10 over a
  // 0.02 s step adds 0.2 degrees.
  _rigidbody->MoveRotation(_rigidbody->rotation() * glm::angleAxis(glm::radians(degrees), axis));
}

ENGINE_REGISTER_COMPONENT(SimpleRotator, "bonebox.SimpleRotator")
ENGINE_REGISTER_TYPE(SimplePropeller, "bonebox.SimplePropeller", ::engine::Component, IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(SimpleTurbine, "bonebox.SimpleTurbine", ::engine::Component, IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(SimpleKinematicRotation, "bonebox.SimpleKinematicRotation", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
