/*
 * Wears a limb's attachment down to zero and then runs its detach steps. ReduceAttach leads into
 * Detach, which can also be called directly, and the spawning continues in a sequence after Detach
 * has returned. Damage and collisions leave the counter alone here and are only passed on as
 * signals.
 */
#include "game/combat/gore/OldLimb.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void OldLimb::Awake() {
  // Only empty references fall back to this object, so configured ones are kept.
  if (!_physicsRoot.Get()) _physicsRoot = &transform();
  if (!_physicalBone.Get()) _physicalBone = GetComponent<engine::Rigidbody>();
  if (!_pierceParent.Get()) _pierceParent = &transform();
}

void OldLimb::Configure(const Setup& s) {
  _visualRoot = s.visualRoot;
  _detachedLimbVisualObjects.assign(s.detachedVisuals.begin(), s.detachedVisuals.end());
  _deactivateRigidbodyWhenDetach.assign(s.deactivateWhenDetach.begin(), s.deactivateWhenDetach.end());
  _interactiveObjects.clear();
  for (const engine::Template* t : s.spawned) _interactiveObjects.emplace_back(const_cast<engine::Template*>(t), "");
  _detachBlocked = s.blocked;
  _attachAmount = s.attachAmount;
  _curentAttachAmount = s.attachAmount;
  _bodyPart = s.bodyPart;
}

void OldLimb::ReduceAttach(int amount, DetachType type) {
  if (_curentAttachAmount <= 0) return;
  // With an attachment of 3, two requests of 2 leave 1 and then -1, and the second detaches.
  _curentAttachAmount -= amount;
  if (_curentAttachAmount <= 0) Detach(type);
}

void OldLimb::Detach(DetachType type) {
  if (_detachBlocked) return;
  // A direct call may come with attachment left; zeroing it makes later ReduceAttach calls return
  // early.
  _curentAttachAmount = 0;
  for (const auto& visual : _detachedLimbVisualObjects)
    if (engine::GameObject* object = visual.Get()) object->SetActive(true);
  for (const auto& handle : _deactivateRigidbodyWhenDetach)
    if (engine::Rigidbody* body = handle.Get()) body->SetDetectCollisions(false);
  SpawnObjectsWhenDetach();
  if (engine::Transform* visual = _visualRoot.Get()) visual->SetLocalScale(engine::Vector3(0));
  _doWhenDetach.Raise();
  // Set between the two events: on a first detach _doWhenDetach listeners still see Detached()
  // false, DetachSignal listeners see true.
  _detached = true;
  if (DetachSignal.HasSubscribers()) DetachSignal.Raise(this, type);
}

void OldLimb::SpawnObjectsWhenDetach() {
  if (!_interactiveObjects.empty()) StartSequence(SpawnAfterStep());
}

engine::Sequence OldLimb::SpawnAfterStep() {
  co_await engine::NextFixedStep();
  // Read after the wait, so the objects appear where the limb is by then.
  engine::Transform* visual = _visualRoot.Get();
  engine::InstantiateOptions at;
  at.position = visual ? visual->position() : transform().position();
  at.rotation = visual ? visual->rotation() : transform().rotation();
  for (const auto& source : _interactiveObjects)
    if (source) engine::Instantiate(*source.get(), at);
}

void OldLimb::TakeDamage(const Damage& damage) {
  if (DamageTaken.HasSubscribers()) DamageTaken.Raise(damage, this);
}

void OldLimb::OnCollisionEnter(const engine::Collision& collision) {
  if (CollisionEnter.HasSubscribers()) CollisionEnter.Raise(collision, this);
}

ENGINE_REGISTER_TYPE(OldLimb, "bonebox.OldLimb", ::engine::Component, ::bonebox::IDamageable, ::bonebox::IDetachable,
                     ::bonebox::IPirceable, ::bonebox::IDeformable, ::bonebox::IPaintable)

}  // namespace bonebox
