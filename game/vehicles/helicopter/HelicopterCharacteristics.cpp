/*
 * Applies one physics step of flight in a fixed order: lift, cyclic, pedals, then a fresh attitude
 * and the levelling that reads it. The attitude is the flattened forward and right axes with their
 * dot products against the body's up, and it is the only state carried between steps. Torques are
 * applied as accelerations, lift and tilt push as forces, and of these only lift is multiplied by
 * the body's mass.
 */
#include "game/vehicles/helicopter/HelicopterCharacteristics.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/helicopter/HeliController.h"
#include "game/vehicles/helicopter/HeliEngine.h"
#include "game/vehicles/helicopter/HeliInputs.h"

namespace bonebox::Skyvex {

namespace {

// Gives a unit vector, or zero for an axis that points almost straight up or down; the cutoff
// avoids dividing by a length near zero, and the zero drops that axis from push and levelling.
engine::Vector3 Flat(const engine::Vector3& v) {
  const engine::Vector3 flat(v.x, 0, v.z);
  const float length = glm::length(flat);
  return length < 0.00001f ? engine::Vector3(0) : flat / length;
}

const BaseHeliInput* Current(const InputController& input) { return input.CurrentInput(); }

}  // namespace

void HelicopterCharacteristics::Awake() { _heliControl = gameObject().GetComponent<HeliController>(); }

float HelicopterCharacteristics::NormalizedRPM() const {
  HeliController* control = _heliControl.Get();
  if (!control || control->Engines().empty()) return 0;
  HeliEngine* first = control->Engines().front().Get();
  return first ? first->NormalizedRPM() : 0.0f;
}

void HelicopterCharacteristics::HandleCharacteristics(engine::Rigidbody& rb, InputController& input) {
  // The handlers dereference the current input unchecked, so this test must stay ahead of them.
  // Without an input there is no levelling either.
  if (!Current(input)) return;
  HandleLift(rb, input);
  HandleCyclic(rb, input);
  HandlePedals(rb, input);
  UpdateAttitude(rb);
  AutoLevel(rb);
}

void HelicopterCharacteristics::HandleLift(engine::Rigidbody& rb, InputController& input) {
  const BaseHeliInput& source = *Current(input);
  const float g = glm::length(engine::Physics::gravity());
  const float cyclic = glm::length(source.CyclicInput());
  const engine::Vector3 up = rb.transform().up();
  // With _maxLiftForce 100, collective 0.01 doubles the lift, and -0.01 cancels it. With
  // _compensation 2, a cyclic length of 0.5 doubles it again.
  rb.AddForce(up * g * rb.mass() * (source.CollectiveInput() * _maxLiftForce + 1) * NormalizedRPM() *
                  (cyclic * _compensation + 1),
              engine::ForceMode::Force);
}

void HelicopterCharacteristics::HandleCyclic(engine::Rigidbody& rb, InputController& input) {
  const engine::Vector2 c = Current(input)->CyclicInput();
  rb.AddTorque(rb.transform().forward() * (-c.x * _cyclicForce), engine::ForceMode::Acceleration);
  rb.AddTorque(rb.transform().right() * (c.y * _cyclicForce), engine::ForceMode::Acceleration);
  // This sum leans the way the body's up leans. At 30 degrees nose down and no roll, _forwardDot
  // is 0.5, so the default 2 and 1000 give a push of 1000. The flattened axes need not be
  // perpendicular, hence the cap at length 1.
  engine::Vector3 push = _flatForward * _forwardDot + _flatRight * _rightDot;
  if (glm::length(push) > 1) push = glm::normalize(push);
  rb.AddForce(push * _cyclicForce * _cyclicForceMultiplier, engine::ForceMode::Force);
}

void HelicopterCharacteristics::HandlePedals(engine::Rigidbody& rb, InputController& input) {
  // Yaw turns about the world's up, not the body's, so it stays a heading change while the
  // helicopter is tilted.
  rb.AddTorque(engine::Vector3(0, 1, 0) * (Current(input)->PedalInput() * _tailForce), engine::ForceMode::Acceleration);
}

void HelicopterCharacteristics::UpdateAttitude(const engine::Rigidbody& rb) {
  const engine::Vector3 up = rb.transform().up();
  _flatForward = Flat(rb.transform().forward());
  _flatRight = Flat(rb.transform().right());
  _forwardDot = glm::dot(up, _flatForward);
  _rightDot = glm::dot(up, _flatRight);
}

void HelicopterCharacteristics::AutoLevel(engine::Rigidbody& rb) {
  // Both torques grow with the lean and vanish when level; a nose-down body has a positive
  // _forwardDot, and the minus sign turns it back.
  rb.AddTorque(rb.transform().right() * (-_forwardDot * _autoLevelForce), engine::ForceMode::Acceleration);
  rb.AddTorque(rb.transform().forward() * (_autoLevelForce * _rightDot), engine::ForceMode::Acceleration);
}

ENGINE_REGISTER_COMPONENT(HelicopterCharacteristics, "bonebox.Skyvex.HelicopterCharacteristics")

}  // namespace bonebox::Skyvex
