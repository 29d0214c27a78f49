/*
 * Takes a part through three states: mounted, loose and detached. Start records the pose, parent,
 * colliders and car body that the later steps rely on. SetDamageForce leads to SetAsLoose, which
 * gives the part its own body and, if joints are configured, a hinge. Update or OnJointBreak then
 * leads to BreakOff, which unparents the part and disables the component. RestoreObject goes back
 * to the mounted state from what Start saved.
 */
#include "game/vehicles/damage/DetachableObject.h"

#include <algorithm>
#include <cfloat>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/damage/DamageableObject.h"
#include "game/vehicles/deformation/VehicleDamageController.h"

namespace bonebox::Korvel {
namespace {

engine::Rigidbody* HighestBodyAbove(const engine::Transform& transform) {
  engine::Rigidbody* highest = nullptr;
  // Each body found overwrites the last, so the one nearest the root wins. The walk begins at the
  // parent, so the part's own body is never picked.
  for (engine::Transform* t = transform.parent(); t; t = t->parent())
    if (auto* body = t->gameObject().GetComponent<engine::Rigidbody>()) highest = body;
  return highest;
}

engine::Random& PartRandom() {
  // One generator with a fixed seed serves all parts, so the hinge picks follow the same sequence
  // in each run.
  static engine::Random random(0x6c6f6f73);
  return random;
}

}  // namespace

engine::HingeJoint* DetachableObject::Hinge() const { return _hinge.Get(); }

void DetachableObject::Start() {
  _destroyableChilds.clear();
  for (DamageableObject* part : gameObject().GetComponentsInChildren<DamageableObject>()) _destroyableChilds.emplace_back(part);
  _collidersWithState.clear();
  for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
    _collidersWithState.emplace_back(collider, collider->enabled());
  _parentBody = HighestBodyAbove(transform());
  _vehicleDamageController = gameObject().GetComponentInParent<VehicleDamageController>();
  _initialPos = transform().localPosition();
  _initialRot = transform().localRotation();
  _initialParent = transform().parent();
  _looseHealth = _looseForce;
  _started = true;
  // A loosening force of 0 means the part hangs loose from the start; this comes last because
  // SetAsLoose needs everything recorded above.
  if (_looseForce == 0) SetAsLoose();
}

void DetachableObject::SetDamageForce(float force) {
  if (_isLoose || _looseForce <= 0) return;
  // With a force of 10, hits of 4, 4 and 3 loosen the part in health mode, since they add up to
  // 11. In the other mode a single hit has to reach 10.
  if (_useLoseHealth) {
    _looseHealth -= force;
    if (_looseHealth <= 0) SetAsLoose();
  } else if (force >= _looseForce) {
    SetAsLoose();
  }
}

void DetachableObject::SetAsLoose() {
  if (_isLoose) return;
  _isLoose = true;
  engine::Rigidbody* rb = gameObject().GetOrAddComponent<engine::Rigidbody>();
  rb->SetMass(_mass);
  rb->SetDrag(_drag);
  rb->SetAngularDrag(_angularDrag);
  _rb = rb;
  if (_disableCollidersBetweenLooseAndDetach)
    for (auto& [collider, state] : _collidersWithState)
      if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
  engine::Rigidbody* parent = _parentBody.Get();
  if (!parent) {
    transform().SetParent(nullptr, true);
    return;
  }
  // The part's mass moves from the car to the new body: a car of 1000 losing a part of 20 is left
  // with 980.
  parent->SetMass(std::max(parent->mass() - _mass, kMinParentMass));
  // Taking the car's velocity at this point, including its spin, lets the part carry on with the
  // car instead of starting at rest.
  rb->SetVelocity(parent->GetPointVelocity(transform().position()));
  rb->SetAngularVelocity(parent->angularVelocity());
  // Without a hinge, HingeDrifted reports true, so the next Update breaks the part off.
  if (_joints.empty()) return;
  const PartJoint& chosen = _joints[static_cast<size_t>(PartRandom().Range(0, static_cast<int>(_joints.size())))];
  auto* hinge = gameObject().AddComponent<engine::HingeJoint>();
  hinge->SetConnectedBody(parent);
  hinge->SetAutoConfigureConnectedAnchor(false);
  hinge->SetAnchor(chosen.hingeAnchor);
  hinge->SetAxis(chosen.hingeAxis);
  // Uses the position saved in Start, so the hinge sits at the original mount even if the part has
  // been moved since.
  hinge->SetConnectedAnchor(_initialPos + chosen.hingeAnchor);
  hinge->SetEnableCollision(false);
  hinge->SetUseLimits(chosen.useLimits);
  hinge->SetLimits({chosen.minLimit, chosen.maxLimit, chosen.bounciness});
  hinge->SetUseSpring(chosen.useSpring);
  hinge->SetSpring({chosen.springForce, chosen.springDamper, chosen.springTargetPosition});
  hinge->SetBreakForce(_breakForce);
  hinge->SetBreakTorque(FLT_MAX);
  _hinge = hinge;
  // Kept in the parent's space, so that driving the car does not count as drift.
  if (engine::Transform* up = transform().parent()) _onStartJointPos = up->InverseTransformPoint(hinge->worldAnchor());
}

bool DetachableObject::HingeDrifted() const {
  engine::HingeJoint* hinge = _hinge.Get();
  if (!hinge) return true;
  engine::Transform* up = transform().parent();
  if (!up) return false;
  const engine::Vector3 made = up->TransformPoint(_onStartJointPos);
  const engine::Vector3 now = transform().TransformPoint(hinge->anchor());
  const engine::Vector3 drift = made - now;
  // Compares squared lengths: 0.25 is a drift of 0.5 units, so 0.4 holds and 0.6 breaks the part
  // off.
  return glm::dot(drift, drift) > 0.25f;
}

void DetachableObject::Update() {
  if (!_isLoose || _isDetached) return;
  // The mounted parts are killed once, on the first Update after loosening, not inside SetAsLoose.
  if (!_childsIsDestroyed) {
    for (auto& child : _destroyableChilds)
      if (DamageableObject* part = child.Get()) part->Kill();
    _childsIsDestroyed = true;
  }
  // The speed-driven hinge spring needs the companion car package's speed and direction, which
  // this game's cars do not carry: only the drift test applies.
  if (HingeDrifted()) BreakOff();
}

void DetachableObject::OnCollisionEnter(const engine::Collision& collision) {
  if (!_isLoose || _isDetached) return;
  if (VehicleDamageController* controller = _vehicleDamageController.Get()) controller->HandleContact(collision, false);
}

void DetachableObject::OnJointBreak(float) {
  // The joint destroys itself after this call.
  _hinge = nullptr;
  if (_isLoose && !_isDetached) BreakOff();
}

void DetachableObject::BreakOff() {
  SetEnabled(false);
  _isDetached = true;
  if (engine::HingeJoint* hinge = _hinge.Get()) {
    engine::Engine::Current().Destroy(hinge);
    _hinge = nullptr;
    // Only a hinge torn by drift slows the part; one broken by force leaves its velocity alone.
    if (engine::Rigidbody* rb = _rb.Get()) rb->SetVelocity(rb->velocity() * 0.5f);
  }
  for (auto& [collider, state] : _collidersWithState)
    if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
  transform().SetParent(nullptr, true);
}

void DetachableObject::RestoreObject() {
  if (engine::HingeJoint* hinge = _hinge.Get()) engine::Engine::Current().Destroy(hinge);
  _hinge = nullptr;
  // A part with a loosening force of 0 keeps its body, because SetAsLoose below picks it up again.
  if (engine::Rigidbody* rb = _rb.Get(); rb && _looseForce > 0) {
    engine::Engine::Current().Destroy(rb);
    _rb = nullptr;
  }
  SetEnabled(true);
  _isLoose = false;
  _childsIsDestroyed = false;
  _isDetached = false;
  // The parent has to be back before the local position and rotation are set, as those are
  // relative to it.
  transform().SetParent(_initialParent.Get(), true);
  for (auto& [collider, state] : _collidersWithState)
    if (engine::Collider* c = collider.Get()) c->SetEnabled(state);
  transform().SetLocalPosition(_initialPos);
  transform().SetLocalRotation(_initialRot);
  _looseHealth = _looseForce;
  if (_looseForce == 0) SetAsLoose();
}

ENGINE_REGISTER_COMPONENT(DetachableObject, "bonebox.Korvel.DetachableObject")

}  // namespace bonebox::Korvel
