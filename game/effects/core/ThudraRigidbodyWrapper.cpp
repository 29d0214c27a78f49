#include "game/effects/core/ThudraRigidbodyWrapper.h"

#include "engine/platform/Log.h"

namespace bonebox {
namespace {

void LogUnknown(const char* what) {
  engine::log::Error(std::string("Enable to get ") + what +
                     " in ThudraRigidbodyWrapper. Please ensure that you have Rigidbody or Rigidbody2D components on "
                     "your Thudra Object Rigidbody objects.");
}

}  // namespace

ThudraRigidbodyWrapper::ThudraRigidbodyWrapper(engine::GameObject& object) {
  if (engine::Rigidbody* body = object.GetComponentInParent<engine::Rigidbody>(true)) {
    _rigidbody3D = body;
    _physicsType = bonebox::PhysicsType::Physics3D;
    return;
  }
  engine::log::Error("Unable to find Rigidbody or Rigidbody2D component on game object: " + object.name() +
                     ". Please ensure that you have Rigidbody or Rigidbody2D components on your Thudra Object "
                     "Rigidbody objects.");
}

ThudraRigidbodyWrapper::ThudraRigidbodyWrapper(engine::Rigidbody* body) : _rigidbody3D(body) {
  if (body) _physicsType = bonebox::PhysicsType::Physics3D;
}

engine::Vector3 ThudraRigidbodyWrapper::CurrentVelocity() const {
  if (engine::Rigidbody* body = _rigidbody3D.Get()) return body->velocity();
  LogUnknown("CurrentVelocity");
  return engine::Vector3(0);
}

engine::Vector3 ThudraRigidbodyWrapper::CurrentAngularVelocity() const {
  if (engine::Rigidbody* body = _rigidbody3D.Get()) return body->angularVelocity();
  LogUnknown("CurrentAngularVelocity");
  return engine::Vector3(0);
}

engine::Vector3 ThudraRigidbodyWrapper::CurrentWorldCenterOfMass() const {
  if (engine::Rigidbody* body = _rigidbody3D.Get()) return body->worldCenterOfMass();
  LogUnknown("CurrentWorldCenterOfMass");
  return engine::Vector3(0);
}

void ThudraRigidbodyWrapper::Refresh() {
  engine::Rigidbody* body = _rigidbody3D.Get();
  if (!body) return;  // an unknown body was reported when the wrapper was made
  _worldCenterOfMass = body->worldCenterOfMass();
  _velocity = body->velocity();
  _angularVelocity = body->angularVelocity();
}

VelocityData ThudraRigidbodyWrapper::GetVelocityData(const engine::Vector3& point) const {
  return VelocityData(_velocity, PhysicsUtilities::CalculateTangentialVelocity(point, _angularVelocity, _worldCenterOfMass));
}

VelocityData ThudraRigidbodyWrapper::GetCurrentVelocityData(const engine::Vector3& point) const {
  return VelocityData(CurrentVelocity(), PhysicsUtilities::CalculateTangentialVelocity(
                                             point, CurrentAngularVelocity(), CurrentWorldCenterOfMass()));
}

}  // namespace bonebox
