/*
 * Turns mouse buttons and cursor movement into a pull on one physics body at a time. Update reads
 * the input each frame, starts or ends the hold and moves _target, while FixedUpdate steers the
 * held body towards that point at the physics rate. TryGrab fills the state they share and Release
 * clears it, so an empty _body means nothing is pulled. Awake has to set _hand first, because
 * Update does nothing without it.
 */
#include "app/runtime/demo/MouseGrabDemo.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::app {

void MouseGrabDemo::Awake() { _hand = gameObject().GetOrAddComponent<Hand>(); }

void MouseGrabDemo::Update() {
  engine::Camera* camera = engine::Camera::main();
  // TryGrab and Shoot use the main camera without testing it, so they depend on this check.
  if (!camera || !_hand) return;
  const engine::Vector2 mouse = engine::Input::mousePosition();
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(mouse, 0));
  if (engine::Input::GetMouseButtonDown(0)) TryGrab();
  // Handled after the press, so a press and release seen in the same frame end with nothing held.
  if (engine::Input::GetMouseButtonUp(0)) Release();
  if (engine::Input::GetMouseButtonDown(1)) Shoot();
  // A prop destroyed while held makes the hand let go; then there is nothing to pull.
  if (!_hand->HasGrabbable() && (_body || _heldPuppet)) Release();
  if (_body) _target = ray.origin() + ray.direction() * _distance;
}

void MouseGrabDemo::FixedUpdate() {
  engine::Rigidbody* body = _body.Get();
  if (!body) return;
  // Replaces the velocity in proportion to the gap: with pull at 12, a centre of mass 0.5 m away
  // moves at 6 m/s and slows as it nears.
  body->SetVelocity((_target - body->worldCenterOfMass()) * pull);
  // Spin keeps nine tenths per physics step, about 35% after ten.
  body->SetAngularVelocity(body->angularVelocity() * 0.9f);
}

void MouseGrabDemo::TryGrab() {
  engine::Camera* camera = engine::Camera::main();
  const engine::Vector2 mouse = engine::Input::mousePosition();
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(mouse, 0));
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin(), ray.direction(), hit, 200.0f)) return;
  if (!hit.collider) return;
  auto* entity = hit.collider->GetComponentInParent<InteractableObject>();
  IGrabbable* grabbable = nullptr;
  if (!entity || !entity->TryGetInteractive<IGrabbable>(grabbable)) return;
  engine::Rigidbody* body = grabbable->GrabbableRigidbody();
  // An entity of many bodies (a ragdoll) is pulled by the part under the cursor.
  for (const auto& part : entity->Rigidbodies())
    if (hit.rigidbody && part.Get() == hit.rigidbody) body = hit.rigidbody;
  if (!body || body->isKinematic()) return;
  // If the hand ends up holding nothing, the HasGrabbable test later in the same Update undoes the
  // fields set below.
  _hand->Grab(grabbable);
  _body = body;
  auto* muscle = hit.collider->GetComponent<engine::MuscleCollisionBroadcaster>();
  engine::PuppetMaster* puppet = muscle ? muscle->puppet() : nullptr;
  if (auto* balance = puppet ? puppet->FindBehaviour<engine::BehaviourPuppet>() : nullptr) {
    _heldPuppet = balance;
    // Saved before the switch is cleared, or Release would restore false.
    _heldCouldGetUp = balance->canGetUp;
    balance->canGetUp = false;
    balance->Unpin();
  }
  _distance = hit.distance;
  _target = hit.point;
}

void MouseGrabDemo::Shoot() {
  constexpr int kBulletTag = 6;         // the tag library's "bullet"
  constexpr float kBulletSpeed = 300;   // m/s: loud enough for a hit, as a shot is
  engine::Camera* camera = engine::Camera::main();
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(engine::Input::mousePosition(), 0));
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin(), ray.direction(), hit, 200.0f)) return;
  // The tag serves as a bit position: 6 gives the mask 64.
  ThudraRaycastTrigger::Trigger(ThudraTagMask(1 << kBulletTag), hit, ray.direction() * kBulletSpeed, &gameObject(),
                                InteractionData::InteractionTypeCollision, true);
}

void MouseGrabDemo::Release() {
  // The hand may already be empty here, after a lost prop or a click on nothing.
  if (_hand && _hand->HasGrabbable()) _hand->Ungrab();
  _body = nullptr;
  if (engine::BehaviourPuppet* balance = _heldPuppet.Get()) balance->canGetUp = _heldCouldGetUp;
  _heldPuppet = nullptr;
}

}  // namespace bonebox::app

ENGINE_REGISTER_COMPONENT(bonebox::app::MouseGrabDemo, "bonebox.app.MouseGrabDemo")
