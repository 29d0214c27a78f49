/*
 * Takes, carries, releases and throws one thing at a time. Taking ends in Grab(IGrabbable*), which
 * empties the hand, fills the inventory, attaches the body and sets the animator's layers;
 * releasing goes through Ungrab, which undoes this around the same _current pointer. Released
 * containers wait in _stillIgnoring, shared by the restoring sequences and OnDisable, so whichever
 * gets there first turns collisions back on. A throw has two halves: Throw stores the follow-up
 * and starts the clip, and ThrowStep later releases and pushes the body.
 */
#include "game/characters/CharacterHandling.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterInventory.h"
#include "game/characters/GrabbedEntity.h"
#include "game/characters/UserControlThirdPerson.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/MeleeContracts.h"
#include "game/entities/interactive/GrabbableParameters.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox {

using engine::Vector3;

namespace {

// Null containers are dropped here, and a grabbable without an entity gives an empty list, so
// Attach can dereference the results unchecked.
std::vector<engine::Handle<CollidersContainer>> ContainersOf(IGrabbable& grabbable) {
  std::vector<engine::Handle<CollidersContainer>> containers;
  if (InteractableObject* entity = EntityOf(grabbable))
    for (const auto& container : entity->CollidersContainers())
      if (container) containers.push_back(container);
  return containers;
}

}  // namespace

// Needs a thing in the hand as well as the animator's pending throw: once a fall has emptied the
// hand this is false, even if the clip still plays.
bool CharacterHandling::ThrowPending() const {
  const CharacterAnimator* animator = _animator.Get();
  return _current && animator && animator->ThrowPending();
}

void CharacterHandling::OnDisable() {
  // The delayed restores run on this component: a hand switched off restores them at once.
  for (engine::SequenceHandle handle : _restoring) StopSequence(handle);
  _restoring.clear();
  // The member is emptied before the loop, so no entry is left for a later sequence to restore a
  // second time.
  for (const auto& container : std::exchange(_stillIgnoring, {})) StopIgnoring(container);
}

void CharacterHandling::StopIgnoring(const engine::Handle<CollidersContainer>& container) {
  // Reads the hand as it is now, not as it was at release. A container skipped for being held
  // again loses its list entry, but the next Detach adds it back.
  const std::vector<engine::Handle<CollidersContainer>> held =
      _current ? ContainersOf(*_current) : std::vector<engine::Handle<CollidersContainer>>{};
  // A thing taken again meanwhile goes on ignoring its holder.
  if (!container || std::find(held.begin(), held.end(), container) != held.end()) return;
  if (CollidersContainer* own = _collidersForIgnore.Get()) container->ChangeColliderIgnoreStatusWithOtherContainer(*own, false);
}

void CharacterHandling::Grab() {
  InteractableObjectCollector* collector = _interactiveObjectCollector.Get();
  IInteractable* nearest = collector ? NearestHoldable(*collector) : nullptr;
  if (!nearest) return;
  if (IGrabbable* grabbable = nearest->GetInteractive<IGrabbable>()) Grab(grabbable);
}

IInteractable* CharacterHandling::NearestHoldable(const InteractableObjectCollector& collector) const {
  // The collector rides on the character and catches its own body parts, and other characters
  // come within reach too: a hand lifts neither itself nor anyone else (a character is a grabber).
  const engine::Transform* hand = _physicalRoot.Get() ? _physicalRoot.Get() : &collector.transform();
  IInteractable* best = nullptr;
  float bestDistance = 0;
  for (const auto& handle : collector.CatchedObjects()) {
    IInteractable* entity = handle.Get();
    auto* object = dynamic_cast<InteractableObject*>(entity);
    if (!entity || entity == _interactable || !object || entity->GetInteractive<IGrabber>()) continue;
    const engine::Transform* root = object->Root() ? object->Root() : &object->transform();
    const float distance = glm::distance(root->position(), hand->position());
    if (!best || distance < bestDistance) {
      best = entity;
      bestDistance = distance;
    }
  }
  return best;
}

void CharacterHandling::Grab(IGrabbable* grabbable) {
  // Attach uses the body without checking it, so a thing without one is refused here, before the
  // held thing is let go.
  if (!grabbable || !grabbable->GrabbableRigidbody()) return;
  if (_current) Ungrab();
  _current = grabbable;
  FillInventory(grabbable);
  Attach(*grabbable);
  SetUpView(*grabbable);
  // Raised last, so listeners find the inventory, the attachment and the view already in place.
  Grabbed.Raise(GrabData(grabbable, this));
}

void CharacterHandling::Ungrab() {
  IGrabbable* held = _current;
  if (!held) return;
  Detach(*held);
  RestoreView();
  ClearInventory();
  // Cleared after the steps that undo the hold but before the event, so an Ungrabbed listener sees
  // an empty hand and may take something else.
  _current = nullptr;
  Ungrabbed.Raise(GrabData(held, this));
}

void CharacterHandling::Throw(std::function<void()> afterThrowAction) {
  if (!_current) return;
  CharacterAnimator* animator = _animator.Get();
  if (!animator) return;
  // The animator plays one throw at a time and ignores a second request; the newest action is
  // the one run. Its pending state is the only one: when a fall or a seat drops the clip's
  // callback, nothing here is left waiting for it.
  _cashedThrowAction = std::move(afterThrowAction);
  animator->Throw([this] { ThrowStep(); });
}

void CharacterHandling::ThrowStep() {
  // The action is moved out and the member cleared before anything runs, so an action that asks
  // for another throw stores its own follow-up without losing it here.
  std::function<void()> action = std::move(_cashedThrowAction);
  _cashedThrowAction = nullptr;
  IGrabbable* held = _current;
  engine::Rigidbody* body = held ? held->GrabbableRigidbody() : nullptr;
  if (!body) {
    // Let go of already (a fall, a seat): nothing to push, but the caller's follow-up still runs.
    if (action) action();
    return;
  }
  // Comes before the push because a held body is kinematic, and forces do not move a kinematic
  // body.
  Ungrab();
  if (action) action();
  engine::Transform* from = held->PhysicalRoot() ? held->PhysicalRoot() : &body->transform();
  const Vector3 look = _controlls.Get() ? _controlls->state.lookPos : from->position() + from->forward();
  const Vector3 to = look - from->position();
  // A look point on top of the thing gives a zero direction instead of normalizing a zero vector
  // into NaN. Otherwise only the direction counts, not the distance: from (0,1,0) looking at
  // (0,1,10), direction is (0,0,1), and the default force of 12 adds a velocity of (0,0,12)
  // whatever the mass.
  const Vector3 direction = glm::length(to) > 1e-5f ? glm::normalize(to) : Vector3(0);
  body->AddForce(direction * _throwForce, _throwForceMode);
  // Clears the spin the body already has, so the tumble about its own x axis comes from the torque
  // alone.
  body->SetAngularVelocity(Vector3(0));
  body->AddRelativeTorque(Vector3(_throwTorqueForce, 0, 0), _throwTorqueForceMode);
}

void CharacterHandling::FillInventory(IGrabbable* grabbable) {
  CharacterInventory* inventory = _characterInventory.Get();
  if (!inventory) return;
  // A gun mounted on a vehicle is the vehicle's to fire, not the hand's.
  InteractableObject* entity = EntityOf(*grabbable);
  IShootable* shootable = entity && !entity->GetInteractive<IVehicle>() ? entity->GetInteractive<IShootable>() : nullptr;
  IHittable* hittable = entity ? entity->GetInteractive<IHittable>() : nullptr;
  // Each setter raises HandedObjectChanged, so one grab announces three times, and the first two
  // come before the melee role is updated.
  inventory->SetGrabbableInHand(grabbable);
  inventory->SetShootableInHand(shootable);
  inventory->SetHittableInHand(hittable);
}

void CharacterHandling::ClearInventory() {
  CharacterInventory* inventory = _characterInventory.Get();
  if (!inventory) return;
  // The gun puts its muzzle back where its template had it.
  if (IShootable* shootable = inventory->ShootableInHand()) shootable->Restore();
  inventory->SetGrabbableInHand(nullptr);
  inventory->SetShootableInHand(nullptr);
  inventory->SetHittableInHand(nullptr);
}

void CharacterHandling::SetUpView(IGrabbable& grabbable) {
  CharacterAnimator* animator = _animator.Get();
  if (!animator) return;
  const bonebox::GrabbableParameters* parameters = grabbable.GrabbableParameters();
  // Remembered for RestoreView, which has no grabbable to ask. Without parameters there is no
  // override and both hands' layers are raised.
  _overridden = parameters && parameters->OverrideAnimator();
  if (_overridden) animator->OverrideAnimatorController(parameters->OverrideAnimator());
  if (parameters && parameters->OnlyRightHand()) animator->SetRightHandLayerWeigth(1);
  else animator->SetHandsLayerWeight(1);
  animator->SetUpperBodyLayerWeight(animator->IsStrafing() ? 1.0f : 0.0f);
}

void CharacterHandling::RestoreView() {
  CharacterAnimator* animator = _animator.Get();
  if (!animator) return;
  // Only an override is undone: putting the controller back restarts its states and drops what
  // they were about to call.
  if (std::exchange(_overridden, false)) animator->ResetAnimatorController();
  animator->SetRightHandLayerWeigth(0);
}

void CharacterHandling::Attach(IGrabbable& grabbable) {
  // Collisions between holder and thing go off before the body is moved into the hand, where the
  // two would overlap.
  if (CollidersContainer* own = _collidersForIgnore.Get())
    for (const auto& container : ContainersOf(grabbable)) container->ChangeColliderIgnoreStatusWithOtherContainer(*own, true);
  engine::Rigidbody* body = grabbable.GrabbableRigidbody();
  body->SetIsKinematic(true);
  body->SetDetectCollisions(false);
  // Kept so that Detach can give the body its own value back after the zero set here.
  _heldDepenetration = body->maxDepenetrationVelocity();
  body->SetMaxDepenetrationVelocity(0);
  body->SetInterpolation(engine::RigidbodyInterpolation::None);
  engine::Transform* hand = _physicalRoot.Get();
  if (!hand) return;
  engine::Transform& t = body->transform();
  const engine::Transform* handle = grabbable.RightHandHandle();
  const engine::Quaternion handleLocal = handle ? handle->localRotation() : engine::Quaternion(1, 0, 0, 0);
  // Turns the body so that its handle, not its origin, lines up with the hand. With the hand at 30
  // degrees of yaw and a handle turned 90 within the body, the body goes to -60 and the handle
  // ends at 30.
  t.SetPositionAndRotation(hand->position(), hand->rotation() * glm::inverse(handleLocal));
  // Works only after the rotation, which moves the handle. If the handle now sits 0.2 past the
  // hand, the body shifts back 0.2 and the handle lands on the hand.
  if (handle) t.SetPosition(t.position() + (hand->position() - handle->position()));
  t.SetParent(hand, true);
  if (engine::Transform* visual = grabbable.VisualRoot(); visual && _visualRoot.Get()) {
    visual->SetParent(_visualRoot.Get(), false);
    // Gives the visual the same offset from the animated hand that the body has from the physical
    // one. The local rotation is relative to the hand only because SetParent ran above.
    visual->SetLocalPositionAndRotation(hand->InverseTransformPoint(t.position()), t.localRotation());
  }
  grabbable.Grab(this);
}

void CharacterHandling::Detach(IGrabbable& grabbable) {
  engine::Rigidbody* body = grabbable.GrabbableRigidbody();
  if (body) {
    engine::Transform& t = body->transform();
    // Keeps the world pose, so the thing starts falling from where the hand had it.
    t.SetParent(nullptr, true);
    body->SetIsKinematic(false);
    body->SetDetectCollisions(true);
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    body->SetMaxDepenetrationVelocity(_heldDepenetration);
    // Brings the parts Attach may have moved back under the body at zero offset. A part that is
    // the body's own transform is skipped, since it cannot be its own parent.
    for (engine::Transform* part : {grabbable.VisualRoot(), grabbable.PhysicalRoot()}) {
      if (!part || part == &t) continue;
      part->SetParent(&t, false);
      part->SetLocalPositionAndRotation(Vector3(0), engine::Quaternion(1, 0, 0, 0));
    }
  }
  grabbable.Ungrab();
  std::vector<engine::Handle<CollidersContainer>> containers = ContainersOf(grabbable);
  if (containers.empty() || !_collidersForIgnore.Get()) return;
  // Listed before the wait starts, so OnDisable can restore these if the sequence is stopped
  // midway.
  _stillIgnoring.insert(_stillIgnoring.end(), containers.begin(), containers.end());
  if (isActiveAndEnabled()) _restoring.push_back(StartSequence(RestoreCollisionsWhenClear(std::move(containers))));
}

// Compares bounds, not exact shapes, so it can report an overlap for colliders that merely come
// near. Without own colliders the answer is false and the wait ends at once.
bool CharacterHandling::Overlaps(const std::vector<engine::Handle<CollidersContainer>>& containers) const {
  const CollidersContainer* own = _collidersForIgnore.Get();
  if (!own) return false;
  for (const auto& container : containers) {
    if (!container) continue;
    for (const auto& mine : container->CollidersInContainer()) {
      if (!mine) continue;
      const engine::Bounds a = mine->bounds();
      for (const auto& theirs : own->CollidersInContainer())
        if (theirs && a.Intersects(theirs->bounds())) return true;
    }
  }
  return false;
}

// The list is taken by value because the sequence outlives its caller's vector. At a fixed step of
// 0.02 s, a thing that stays in contact is released after about 100 steps.
engine::Sequence CharacterHandling::RestoreCollisionsWhenClear(std::vector<engine::Handle<CollidersContainer>> containers) {
  float waited = 0;
  while (waited < kIgnoreReleaseTimeout && Overlaps(containers)) {
    co_await engine::NextFixedStep{};
    waited += engine::Time::fixedDeltaTime();
  }
  for (const auto& container : containers) {
    auto it = std::find(_stillIgnoring.begin(), _stillIgnoring.end(), container);
    if (it == _stillIgnoring.end()) continue;  // restored already
    // Removes one entry only: a thing released twice in quick succession is listed twice, one
    // entry for each waiting sequence.
    _stillIgnoring.erase(it);
    StopIgnoring(container);
  }
}

ENGINE_REGISTER_TYPE(CharacterHandling, "bonebox.CharacterHandling", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
