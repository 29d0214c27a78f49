#include "game/vehicles/helicopter/HeliRotors.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/VehicleSounds.h"
#include "game/vehicles/helicopter/HeliInputs.h"

namespace bonebox::Skyvex {

namespace {

engine::Quaternion TurnAbout(const engine::Vector3& axis, float degrees) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

float StickyCollective(InputController& input) {
  BaseHeliInput* source = input.CurrentInput();
  return source ? source->StickyCollective() : 0.0f;
}

// From the rotor's own axes into the joint's (x along its axis, y along its secondary axis).
glm::mat3 JointAxes(const engine::ConfigurableJoint& joint) {
  const engine::Vector3 x = glm::normalize(joint.axis());
  const engine::Vector3 z = glm::normalize(glm::cross(x, joint.secondaryAxis()));
  const engine::Vector3 y = glm::cross(z, x);
  return glm::transpose(glm::mat3(x, y, z));
}

float Pedal(InputController& input) {
  BaseHeliInput* source = input.CurrentInput();
  return source ? source->PedalInput() : 0.0f;
}

}  // namespace

void HeliRotorController::Awake() {
  _rotors.clear();
  for (engine::Component* component : gameObject().GetComponentsInChildren<engine::Component>(true))
    if (auto* rotor = dynamic_cast<IHeliRotor*>(component)) _rotors.emplace_back(component, rotor);
}

void HeliRotorController::UpdateRotors(InputController& inputController, float) {
  BaseHeliInput* input = inputController.CurrentInput();
  const float dps = (input ? input->StickyThrottle() : 0.0f) * _rotationSpeed;
  for (auto& [component, rotor] : _rotors)
    if (component.Get()) rotor->UpdateRotor(dps, inputController);
}

// The rotor's pose is read from the bodies, not the transform: an interpolated transform lags the
// physics, and a target set from it would hold the rotor back. The drive is also given the spin
// itself as its target velocity: a joint rebuilt while the rotor is turned counts its targets from
// that pose, and a drive that leans on its damper keeps the spin regardless.
void BaseRotor::Spin(const engine::Vector3& axis, float dps) {
  engine::ConfigurableJoint* joint = _joint.Get();
  if (!joint) return;
  engine::Quaternion current = transform().localRotation();
  auto* own = gameObject().GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* airframe = joint->connectedBody(); own && airframe)
    current = glm::inverse(airframe->rotation()) * own->rotation();
  joint->SetTargetRotationLocal(current * TurnAbout(axis, engine::Time::fixedDeltaTime() * dps), _localRotation);
  joint->SetTargetAngularVelocity(JointAxes(*joint) * (axis * glm::radians(dps)));
}

void BaseRotor::Detach(DetachType detachType) {
  if (engine::ConfigurableJoint* joint = _joint.Get()) engine::Engine::Current().Destroy(joint);
  transform().SetParent(nullptr, true);
  // On the airframe the rotor's weight is the airframe's to carry; loose, it falls.
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
  _joint = nullptr;
  PlayClipOnce(_source, _rotorDestroyClip);
  _detached = true;
  DetachSignal.Raise(this, detachType);
}

void BaseRotor::OnJointBreak(float) { Detach(DetachType::Tear); }

void HeliMainRotor::UpdateRotor(float dps, InputController& inputController) {
  if (Detached()) return;
  Spin(engine::Vector3(0, 1, 0), dps);
  engine::Transform* left = LeftRotor();
  engine::Transform* right = RightRotor();
  if (!left || !right) return;
  const float pitch = StickyCollective(inputController) * MaxPitch();
  left->SetLocalRotation(TurnAbout(engine::Vector3(1, 0, 0), pitch));
  right->SetLocalRotation(TurnAbout(engine::Vector3(1, 0, 0), -pitch));
}

void HeliTailRotor::UpdateRotor(float dps, InputController& inputController) {
  if (Detached()) return;
  Spin(engine::Vector3(1, 0, 0), dps);
  engine::Transform* left = LeftRotor();
  engine::Transform* right = RightRotor();
  if (!left || !right) return;
  const engine::Quaternion pitch = TurnAbout(engine::Vector3(0, 1, 0), Pedal(inputController) * MaxPitch());
  left->SetLocalRotation(pitch);
  right->SetLocalRotation(pitch);
}

ENGINE_REGISTER_COMPONENT(HeliRotorController, "bonebox.Skyvex.HeliRotorController")
ENGINE_REGISTER_COMPONENT(HeliMainRotor, "bonebox.Skyvex.HeliMainRotor")
ENGINE_REGISTER_COMPONENT(HeliTailRotor, "bonebox.Skyvex.HeliTailRotor")

}  // namespace bonebox::Skyvex
