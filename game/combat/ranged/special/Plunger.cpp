/*
 * Sticks to bodies on contact and comes off when grabbed. Init makes two subscriptions: contacts
 * lead to OnContact, which creates the joint, and grabs lead to OnGrabbed, which notes the holder
 * and removes the joint. The two handlers share the connection handle, which is set exactly while
 * the plunger counts as stuck, and the last holder, which a grab stores for later contacts to
 * check.
 */
#include "game/combat/ranged/special/Plunger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/Registration.h"
#include "game/characters/creatures/Skibidi.h"
#include "game/combat/ranged/RangedSounds.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

void Plunger::Init(IInteractable* interactable) {
  Dispose();  // never subscribed twice
  PlainInteractive::Init(interactable);
  if (CollisionObserver* observer = _collisionObserver.Get()) {
    _observed = observer;
    _contactToken = observer->CollisionEnter.Subscribe([this](const engine::Collision& c) { OnContact(c); });
  }
  // Kept as a raw pointer, unlike the observer's handle, so Dispose must run before the grabbable
  // is destroyed.
  _grabbable = interactable ? interactable->GetInteractive<IGrabbable>() : nullptr;
  if (_grabbable) _grabToken = _grabbable->Grabbed.Subscribe([this](GrabData grab) { OnGrabbed(grab); });
}

// Each token goes back to its source before the pointers are cleared, which makes a second call,
// or one before the first Init, do nothing. An existing joint is left in place.
void Plunger::Dispose() {
  if (CollisionObserver* observer = _observed.Get()) observer->CollisionEnter.Unsubscribe(_contactToken);
  if (_grabbable) _grabbable->Grabbed.Unsubscribe(_grabToken);
  _observed = nullptr;
  _grabbable = nullptr;
  _contactToken = {};
  _grabToken = {};
}

void Plunger::StopInteract() { PlayRangedClip(_source, _disconnectClip); }

void Plunger::OnContact(const engine::Collision& collision) {
  if (collision.contacts.empty()) return;
  const CollidersContainer* sticky = _allowedColliders.Get();
  // Only the first contact counts, and it must lie on one of the allowed colliders: a touch by the
  // handle sticks to nothing.
  if (!sticky || !sticky->ContainsCollider(collision.contacts.front().thisCollider)) return;
  engine::Rigidbody* other = collision.collider ? collision.collider->attachedRigidbody() : nullptr;
  if (!other) return;
  // The holder stays remembered after letting go, until another grab replaces it, so this also
  // covers the moment after a throw.
  if (const engine::Transform* holder = _lastHolder.Get(); holder && other->transform().IsChildOf(*holder)) return;
  if (auto* entity = other->gameObject().GetComponent<InteractableObject>()) {
    if (entity->GetInteractive<IGrabbable>()) return;  // held things are not stuck to
    // A stuck plunger still finishes a monster that bumps into it.
    if (auto* monster = entity->GetInteractive<Skibidi>()) monster->EndHealth();
  }
  engine::Rigidbody* self = _selfRigidbody.Get();
  // This test comes after the monster check on purpose: a plunger already joined gets no further
  // joint but must still reach EndHealth above.
  if (connection.Get() || !self) return;
  auto* joint = self->gameObject().AddComponent<engine::ConfigurableJoint>();
  connection = joint;
  joint->SetConnectedBody(other);
  // Without settings the joint keeps the values it was created with.
  if (const ConfigurableJointParameters* parameters = _connectParameters.get()) parameters->ApplyParametersToJoint(*joint);
  PlayRangedClip(_source, _connectClip);
}

// Also runs for a plunger that isn't stuck, since the holder must be noted on every grab. A
// grabber that is no component leaves the previous holder in place.
void Plunger::OnGrabbed(const GrabData& grab) {
  // The holder's whole body: its entity's root when it is an entity's part.
  if (auto* hand = dynamic_cast<engine::Component*>(grab.Grabber)) {
    auto* owner = hand->GetComponentInParent<InteractableObject>();
    _lastHolder = owner ? &owner->transform() : &hand->transform();
  }
  engine::ConfigurableJoint* joint = connection.Get();
  if (!joint) return;  // a free plunger comes away silently
  // Free from now on, though the joint itself goes at the end of the frame.
  connection = nullptr;
  engine::Engine::Current().Destroy(joint);
  PlayRangedClip(_source, _disconnectClip);
}

ENGINE_REGISTER_TYPE(Plunger, "bonebox.Plunger", IInteractive<IInteractable>)

}  // namespace bonebox
