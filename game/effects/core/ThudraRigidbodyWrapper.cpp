/*
 * Gives 3D and 2D bodies one common form of velocity, angular velocity and centre of mass. A
 * constructor binds at most one body, and Refresh copies its motion into the cache.
 * GetVelocityData works from that cache, while GetCurrentVelocityData reads the body again on each
 * call. Until the first Refresh the cached values are zero.
 */
#include "game/effects/core/ThudraRigidbodyWrapper.h"

#include "engine/platform/Log.h"

namespace bonebox {
namespace {

void LogUnknown(const char* what) {
  engine::log::Error(std::string("Enable to get ") + what +
                     " in ThudraRigidbodyWrapper. Please ensure that you have Rigidbody or Rigidbody2D components on "
                     "your Thudra Object Rigidbody objects.");
}

// The 2D body's motion in 3D terms: in the plane z = 0 (where 2D contacts lie), turning about Z.
engine::Vector3 Velocity2D(const engine::Rigidbody2D& body) { return engine::Vector3(body.velocity(), 0); }
// The 2D rate is a single number and becomes the Z part: 2 radians per second gives (0, 0, 2).
engine::Vector3 AngularVelocity2D(const engine::Rigidbody2D& body) { return engine::Vector3(0, 0, body.angularVelocity()); }
engine::Vector3 CenterOfMass2D(const engine::Rigidbody2D& body) { return engine::Vector3(body.worldCenterOfMass(), 0); }

}  // namespace

// The 3D search covers the object and its ancestors before any 2D search starts, so a 3D body on
// an ancestor wins over a 2D body on the object itself. With neither, the type stays Unknown.
ThudraRigidbodyWrapper::ThudraRigidbodyWrapper(engine::GameObject& object) {
  if (engine::Rigidbody* body = object.GetComponentInParent<engine::Rigidbody>(true)) {
    _rigidbody3D = body;
    _physicsType = bonebox::PhysicsType::Physics3D;
    return;
  }
  if (engine::Rigidbody2D* body = object.GetComponentInParent<engine::Rigidbody2D>(true)) {
    _rigidbody2D = body;
    _physicsType = bonebox::PhysicsType::Physics2D;
    return;
  }
  engine::log::Error("Unable to find Rigidbody or Rigidbody2D component on game object: " + object.name() +
                     ". Please ensure that you have Rigidbody or Rigidbody2D components on your Thudra Object "
                     "Rigidbody objects.");
}

ThudraRigidbodyWrapper::ThudraRigidbodyWrapper(engine::Rigidbody* body) : _rigidbody3D(body) {
  // A null body leaves the type Unknown, and no error is logged until a live value is asked for.
  if (body) _physicsType = bonebox::PhysicsType::Physics3D;
}

ThudraRigidbodyWrapper::ThudraRigidbodyWrapper(engine::Rigidbody2D* body) : _rigidbody2D(body) {
  if (body) _physicsType = bonebox::PhysicsType::Physics2D;
}

engine::Vector3 ThudraRigidbodyWrapper::CurrentVelocity() const {
  if (engine::Rigidbody* body = _rigidbody3D.Get()) return body->velocity();
  if (engine::Rigidbody2D* body2D = _rigidbody2D.Get()) return Velocity2D(*body2D);
  LogUnknown("CurrentVelocity");
  // A missing body reads as standing still, so callers get a usable vector along with the logged
  // error.
  return engine::Vector3(0);
}

engine::Vector3 ThudraRigidbodyWrapper::CurrentAngularVelocity() const {
  if (engine::Rigidbody* body = _rigidbody3D.Get()) return body->angularVelocity();
  if (engine::Rigidbody2D* body2D = _rigidbody2D.Get()) return AngularVelocity2D(*body2D);
  LogUnknown("CurrentAngularVelocity");
  return engine::Vector3(0);
}

engine::Vector3 ThudraRigidbodyWrapper::CurrentWorldCenterOfMass() const {
  if (engine::Rigidbody* body = _rigidbody3D.Get()) return body->worldCenterOfMass();
  if (engine::Rigidbody2D* body2D = _rigidbody2D.Get()) return CenterOfMass2D(*body2D);
  LogUnknown("CurrentWorldCenterOfMass");
  return engine::Vector3(0);
}

// The three values are taken together so that GetVelocityData combines motion and centre from the
// same moment. If neither handle yields a body, the cache keeps its last values.
void ThudraRigidbodyWrapper::Refresh() {
  if (engine::Rigidbody* body = _rigidbody3D.Get()) {
    _worldCenterOfMass = body->worldCenterOfMass();
    _velocity = body->velocity();
    _angularVelocity = body->angularVelocity();
  } else if (engine::Rigidbody2D* body2D = _rigidbody2D.Get()) {
    _worldCenterOfMass = CenterOfMass2D(*body2D);
    _velocity = Velocity2D(*body2D);
    _angularVelocity = AngularVelocity2D(*body2D);
  }
  // Without a body, an unknown body was reported when the wrapper was made.
}

VelocityData ThudraRigidbodyWrapper::GetVelocityData(const engine::Vector3& point) const {
  // The turning part is worked out about the cached centre of mass, so this needs no live body and
  // logs nothing.
  return VelocityData(_velocity, PhysicsUtilities::CalculateTangentialVelocity(point, _angularVelocity, _worldCenterOfMass));
}

VelocityData ThudraRigidbodyWrapper::GetCurrentVelocityData(const engine::Vector3& point) const {
  // Each of the three live reads checks for the body itself, so without one a single call logs
  // three errors and works from zero vectors.
  return VelocityData(CurrentVelocity(), PhysicsUtilities::CalculateTangentialVelocity(
                                             point, CurrentAngularVelocity(), CurrentWorldCenterOfMass()));
}

}  // namespace bonebox
