/*
 * Turns a trigger pull into one sphere cast and one Shoted event for the reactors, and remembers
 * the muzzle's pose so that Restore can undo a holder's changes. Init must run before Restore has
 * any effect.
 */
#include "game/combat/firearms/Firearm.h"

#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void Firearm::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  for (auto& reactor : _reactors)
    if (reactor) reactor->Init(this);
  if (engine::Transform* muzzle = _shotPosition.Get()) {
    _shotParent = muzzle->parent();
    _shotTransformLocalPos = muzzle->localPosition();
    _shotTransformLocalRot = muzzle->localEulerAngles();
    // Kept apart from _shotParent, since a null parent is also what a muzzle at the scene root
    // has.
    _muzzleRemembered = true;
  }
}

void Firearm::Dispose() {
  for (auto& reactor : _reactors)
    if (reactor) reactor->Dispose();
}

void Firearm::Shot() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;  // a gun without a muzzle has nowhere to shoot from
  Shot(muzzle->position(), muzzle->forward());
}

void Firearm::Shot(const engine::Vector3& position, const engine::Vector3& direction) {
  engine::RaycastHit hit;
  const bool reached = engine::Physics::SphereCast(position, kShotRadius, direction, hit, kShotDistance, _shotLayerMask,
                                                   engine::QueryTriggerInteraction::Collide);
  // Cleared so that a miss reports default point, normal and collider values.
  if (!reached) hit = engine::RaycastHit{};
  if (!Shoted.HasSubscribers()) return;
  Shoted.Raise(ShotData(hit, position, direction, hit.point, hit.normal, hit.collider, this));
}

void Firearm::Restore() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle || !_muzzleRemembered) return;
  // The parent goes first: the local pose was measured under it.
  muzzle->SetParent(_shotParent.Get(), false);
  muzzle->SetLocalPosition(_shotTransformLocalPos);
  muzzle->SetLocalEulerAngles(_shotTransformLocalRot);
}

ENGINE_REGISTER_TYPE(Firearm, "bonebox.Firearm", IInteractive<IInteractable>)

}  // namespace bonebox
