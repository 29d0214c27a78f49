/*
 * Turns the wheel's damage into a visible bend and its death into a thrown tyre. Awake records the
 * rotations of the visual's children and the visual's parent, SetDamage adds bends on top, and
 * RestoreObject puts the recorded values back, so Awake must have run first. Contact, speed and
 * radius are read from the WheelCollider and come out as false or zero without one.
 */
#include "game/vehicles/wheels/DamageableWheel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/wheels/Wheel.h"

namespace bonebox {

void DamageableWheel::Awake() {
  // Our raycast wheels are not substepped, so there is no substep setting to make here.
  _wheelContact = GetComponent<engine::WheelCollider>();
  Korvel::MoveableDO::Awake();
  _viewChilds.clear();
  if (engine::Transform* view = _wheelView.Get()) {
    for (engine::Transform* child : view->children()) _viewChilds.emplace_back(child, child->localRotation());
    _initialParent = view->parent();
  }
  if (engine::WheelCollider* collider = _wheelContact.Get()) {
    collider->GetWorldPose(_position, _rotation);
    _localPosition = _position - transform().position();
    const float top = collider->center().y;
    const float bottom = top - collider->suspensionDistance();
    // The wheel's height as a share of its suspension travel, 1 at the top. With the centre at 0,
    // a travel of 0.2 and a local height of -0.05, it is (-0.05 + 0.2) / 0.2 = 0.75. Zero travel
    // gives 0 instead of a division by zero.
    _suspensionPos = top == bottom ? 0.0f : std::clamp((_localPosition.y - bottom) / (top - bottom), 0.0f, 1.0f);
    _prevSuspensionPos = _suspensionPos;
  }
}

bool DamageableWheel::IsSteeringWheel() const { return std::abs(_steerPercent) >= 8 * FLT_MIN; }

bool DamageableWheel::IsGrounded() const {
  engine::WheelCollider* collider = _wheelContact.Get();
  return !IsDead() && collider && collider->isGrounded();
}

float DamageableWheel::RPM() const {
  engine::WheelCollider* collider = _wheelContact.Get();
  return collider ? collider->rpm() : 0.0f;
}

float DamageableWheel::Radius() const {
  engine::WheelCollider* collider = _wheelContact.Get();
  return collider ? collider->radius() : 0.0f;
}

void DamageableWheel::SetDamage(float damage) {
  damage = GetClampedDamage(damage);
  Korvel::MoveableDO::SetDamage(damage);
  // The bend shows even on a dead wheel; a wheel authored with no health does not bend.
  const float angle = InitHealth() == 0 ? 0.0f : _maxVisualDamageAngle * damage / InitHealth();
  const engine::Quaternion bend = glm::angleAxis(glm::radians(angle), engine::Vector3(0, 1, 0));
  // Bends add up over hits: with a maximum angle of 5 and an initial health of 100, a hit of 20
  // turns the children 1 degree further.
  for (auto& [child, rotation] : _viewChilds)
    if (engine::Transform* t = child.Get()) t->SetLocalRotation(t->localRotation() * bend);
}

void DamageableWheel::DoDeath() {
  Korvel::MoveableDO::DoDeath();
  // A dead wheel must not go on reporting its last slip through CurrentMaxSlip.
  _currentForwardSlip = 0;
  _currentSidewaysSlip = 0;
  _slipNormalized = 0;
  SetEnabled(false);
  if (Wheel* wheel = _wheel.Get()) wheel->Detach(DetachType::Tear);
}

void DamageableWheel::RestoreObject() {
  Korvel::MoveableDO::RestoreObject();
  // Set outright, not turned back, so any number of bends is cleared.
  for (auto& [child, rotation] : _viewChilds)
    if (engine::Transform* t = child.Get()) t->SetLocalRotation(rotation);
  SetEnabled(true);
  // Wheel::Detach switches its wheel collider off, so enabling this component alone could leave
  // the wheel without contact.
  if (engine::WheelCollider* collider = _wheelContact.Get()) collider->SetEnabled(true);
  if (engine::Transform* view = _wheelView.Get()) {
    view->SetParent(_initialParent.Get(), true);
    if (auto* collider = view->gameObject().GetComponentInChildren<engine::MeshCollider>(true)) collider->SetEnabled(false);
    // With a body of its own, the visual could be moved by physics apart from the car.
    if (auto* body = view->gameObject().GetComponent<engine::Rigidbody>()) engine::Engine::Current().Destroy(body);
  }
}

ENGINE_REGISTER_TYPE(DamageableWheel, "bonebox.DamageableWheel", ::engine::Component, Korvel::DamageableObject,
                     Korvel::MoveableDO)

}  // namespace bonebox
