/*
 * Catches, carries, turns and freezes a body, with _holding telling aiming from carrying. While
 * aiming, LateUpdate casts the ray and records the caught entity, which Hold then needs. While
 * carrying, Update stores a desired velocity and a target rotation, and FixedUpdate applies them
 * to the body, so several physics steps may use the same goal. Drop, which Freeze and Deactivate
 * also go through, ends the carrying.
 */
#include "game/sandbox/tools/MoveTool.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObjectHigthlighter.h"
#include "game/sandbox/tools/BodyCarry.h"

namespace bonebox {
namespace {

constexpr float kMaxAngularVelocity = 1000;

RagdollCharacterController* CharacterOf(InteractableObject* entity) {
  return entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
}

}  // namespace

void MoveTool::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

engine::Transform* MoveTool::Eye() const {
  ISandboxPlayer* player = Player();
  return player ? player->CameraRoot() : nullptr;
}

void MoveTool::OnEnable() { SetShown(_pivot, false); }

void MoveTool::Activate() {
  SetShown(_movePoint, true);
  SandboxTool::Activate();
}

void MoveTool::Deactivate() {
  InteractableObject* caught = _lastCatchedInteractive.Get();
  InteractableObjectHigthlighter::UnhighlightInteractiveObject(caught, _highligthMaterial.get());
  InteractableObjectHigthlighter::UnhighlightInteractiveObject(caught, _holdMaterial.get());
  Drop();
  // Has to follow Drop, which shows the aim marker again.
  SetShown(_movePoint, false);
  _lastCatchedInteractive = nullptr;
  SandboxTool::Deactivate();
}

void MoveTool::LateUpdate() {
  // No aiming while a body is held, so the caught entity stays the held one; Freeze and Unfreeze
  // act on the caught entity and rely on this.
  if (IsActive() && !_holding) Aim();
}

void MoveTool::Aim() {
  engine::Transform* eye = Eye();
  if (!eye) return;
  engine::RaycastHit latest;
  _hitSomething = engine::Physics::Raycast(eye->position(), eye->forward(), latest, _raycastDistance, _layerMask,
                                           engine::QueryTriggerInteraction::Ignore);
  if (_hitSomething) hit = latest;
  // A surface without a rigidbody cannot be caught, yet _hitSomething stays true, so the marker
  // still moves onto it.
  if (!_hitSomething || !latest.collider || !latest.collider->attachedRigidbody()) {
    InteractableObjectHigthlighter::UnhighlightInteractiveObject(_lastCatchedInteractive.Get(), _highligthMaterial.get());
    _lastCatchedInteractive = nullptr;
    // Raised in every frame without a target, not only on a change, so listeners must cope with
    // repeats.
    HasObjectToCatchStateChanged.Raise(false);
    return;
  }
  InteractableObject* entity = latest.collider->GetComponentInParent<InteractableObject>();
  if (!entity || entity->IsBeingDestroyed()) return;  // the entity caught before stays caught
  if (entity != _lastCatchedInteractive.Get()) Catch(entity);
  ObjectToFreezeStateChanged.Raise(entity->CanBeFreezed() && entity->IsFreezed());
}

void MoveTool::Catch(InteractableObject* entity) {
  InteractableObjectHigthlighter::UnhighlightInteractiveObject(_lastCatchedInteractive.Get(), _highligthMaterial.get());
  _lastCatchedInteractive = entity;
  // An entity without a main body is remembered but not painted; Hold refuses it, while Freeze can
  // still act on it.
  if (entity->Rigidbody()) {
    InteractableObjectHigthlighter::HighlightInteraciveObject(entity, _highligthMaterial.get());
    HasObjectToCatchStateChanged.Raise(true);
  } else {
    HasObjectToCatchStateChanged.Raise(false);
  }
}

void MoveTool::Update() {
  if (!IsActive()) return;
  if (engine::GameObject* marker = _movePoint.Get()) marker->transform().SetPosition(_hitSomething ? hit.point : Nowhere());
  if (!_holding) return;
  engine::Rigidbody* body = _holdingObject.Get();
  engine::Transform* eye = Eye();
  if (!body) {
    ForgetHeld();
    return;
  }
  if (!eye) return;
  ComputeDesiredMotion(*body, *eye);
  if (engine::GameObject* pivot = _pivot.Get())
    pivot->transform().SetPositionAndRotation(body->worldCenterOfMass(), body->rotation());
}

void MoveTool::ComputeDesiredMotion(engine::Rigidbody& body, const engine::Transform& eye) {
  // The distance is fixed when Hold succeeds, so turning the view swings the body around the
  // camera at that distance.
  _desiredVelocity = CarryVelocity(body, eye.position() + eye.forward() * _catchDistance, moveSpeed);
  // Multiplying on the right turns about the target's own axes. With rotateSpeed 5, an X of 0.5
  // adds 2.5 degrees in each Update.
  _targetRotation = _targetRotation * engine::EulerToQuaternion(engine::Vector3(X, Y, Z) * rotateSpeed);
}

void MoveTool::FixedUpdate() {
  if (!IsActive() || !_holding) return;
  engine::Rigidbody* body = _holdingObject.Get();
  if (!body) return;
  // Overwrites the velocity in each step, so the pull of gravity does not build up while the body
  // is carried.
  body->SetVelocity(_desiredVelocity);
  // Raised so that the spin requested below is not cut off by a lower limit.
  body->SetMaxAngularVelocity(kMaxAngularVelocity);
  // The rotation that leads from the body's present one to the target: turn * current = target.
  const engine::Quaternion turn = _targetRotation * glm::inverse(body->rotation());
  // The vector part is the axis times the sine of half the angle, so a small error is about halved
  // per step. An error of 0.2 rad with a step of 0.02 s gives 0.0998 / 0.02, about 5 rad/s, which
  // turns the body 0.1 rad.
  body->AddTorque(engine::Vector3(turn.x, turn.y, turn.z) / engine::Time::fixedDeltaTime(),
                  engine::ForceMode::VelocityChange);
  // Only the queued change turns the body in the coming step: no spin is carried over.
  body->SetAngularVelocity(engine::Vector3(0));
}

bool MoveTool::Hold() {
  InteractableObject* entity = _lastCatchedInteractive.Get();
  engine::Rigidbody* body = entity ? entity->Rigidbody() : nullptr;
  if (!body) {
    SetShown(_movePoint, true);
    SetShown(_pivot, false);
    return false;
  }
  _holdingInteractableObject = entity;
  _holdingObject = body;
  _holding = true;
  if (RagdollCharacterController* character = CharacterOf(entity)) KeepDownWhileCarried(*character);
  // A frozen body is kinematic and would not follow the velocity set in FixedUpdate.
  Unfreeze();
  const engine::Transform* eye = Eye();
  // Measured to the centre of mass, the point CarryVelocity steers, so the body is not pulled
  // nearer or pushed away when taken.
  _catchDistance = eye ? glm::distance(eye->position(), body->worldCenterOfMass()) : 0;
  // A physics step may come before the next Update, so both goals start neutral: the present
  // rotation and no velocity, not leftovers from the last carry.
  _targetRotation = body->rotation();
  _desiredVelocity = engine::Vector3(0);
  InteractableObjectHigthlighter::UnhighlightInteractiveObject(entity, _freezeMaterial.get());
  InteractableObjectHigthlighter::UnhighlightInteractiveObject(entity, _highligthMaterial.get());
  InteractableObjectHigthlighter::HighlightInteraciveObject(entity, _holdMaterial.get());
  SetShown(_movePoint, false);
  SetShown(_pivot, true);
  return true;
}

void MoveTool::Drop() {
  SetShown(_pivot, false);
  SetShown(_movePoint, true);
  InteractableObject* held = _holdingInteractableObject.Get();
  if (RagdollCharacterController* character = CharacterOf(held)) ReleaseCarried(*character);
  InteractableObjectHigthlighter::UnhighlightInteractiveObject(held, _holdMaterial.get());
  // With the caught entity cleared, the next Aim treats even the same entity as new and highlights
  // it again.
  _lastCatchedInteractive = nullptr;
  ForgetHeld();
}

void MoveTool::ForgetHeld() {
  if (_holding && !_holdingObject.Get()) {
    // The held entity went (destroyed or cleared): back to aiming.
    SetShown(_pivot, false);
    // The marker returns only while the tool is active.
    SetShown(_movePoint, IsActive());
  }
  _holdingInteractableObject = nullptr;
  _holdingObject = nullptr;
  _holding = false;
}

void MoveTool::Freeze() {
  InteractableObject* entity = _lastCatchedInteractive.Get();
  if (!entity || !entity->CanBeFreezed()) return;
  entity->Freeze();
  InteractableObjectHigthlighter::HighlightInteraciveObject(entity, _freezeMaterial.get());
  // Drop clears the caught entity, so the freezing and painting above have to come first.
  Drop();
  ObjectToFreezeStateChanged.Raise(true);
}

void MoveTool::Unfreeze() {
  InteractableObject* entity = _lastCatchedInteractive.Get();
  if (!entity || !entity->CanBeFreezed()) return;
  entity->Unfreeze();
  InteractableObjectHigthlighter::UnhighlightInteractiveObject(entity, _freezeMaterial.get());
  ObjectToFreezeStateChanged.Raise(false);
}

ENGINE_REGISTER_COMPONENT(MoveTool, "bonebox.MoveTool")

}  // namespace bonebox
