#include "game/combat/ranged/RangedWeapon.h"

#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void RangedWeapon::Init(IInteractable* interactable) {
  _interactable = interactable;
  // The reactor unsubscribes first, so a second Init without a Dispose still flashes once a shot.
  _playMuzzleFlashAfterShot.Init(this);
  _shotPose.Remember(_shotPosition.Get());
}

void RangedWeapon::Dispose() { _playMuzzleFlashAfterShot.Dispose(); }

void RangedWeapon::Shot() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;  // a weapon without a muzzle has nowhere to shoot from
  Shot(muzzle->position(), muzzle->forward());
}

void RangedWeapon::Shot(const engine::Vector3& position, const engine::Vector3& direction) {
  engine::RaycastHit hit;
  // The reach is fixed: the parameters' shot distance is the aiming tools' business.
  if (!engine::Physics::SphereCast(position, kShotRadius, direction, hit, kShotDistance, _shotLayerMask,
                                   engine::QueryTriggerInteraction::Collide))
    hit = engine::RaycastHit{};
  if (!Shoted.HasSubscribers()) return;
  Shoted.Raise(ShotData(hit, position, direction, hit.point, hit.normal, hit.collider, this));
}

void RangedWeapon::Restore() {
  _shotPose.Restore(_shotPosition.Get());
}

ENGINE_REGISTER_TYPE(RangedWeapon, "bonebox.RangedWeapon", ::engine::Component, IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(Rifle, "bonebox.Rifle", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
