/*
 * Follows a grabber's events and poses the hands while something is held. A grab picks the pose,
 * gathers the bones and records their current rotations; LateUpdate then writes the pose each
 * frame until Release restores what was recorded. A non-null pose pointer marks that state
 * throughout.
 */
#include "game/characters/handposing/HeldItemHandPoser.h"

#include "engine/serialization/Registration.h"
#include "game/characters/GrabbedEntity.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/ShootingContracts.h"

namespace bonebox::handposing {

void HeldItemHandPoser::OnEnable() {
  OnDisable();
  IGrabber* grabber = _grabber.Get();
  if (!grabber) return;
  // Remembers the grabber actually subscribed to, so OnDisable leaves the same one.
  _subscribedTo.Reset(grabber);
  _grabbedToken = grabber->Grabbed.Subscribe([this](const GrabData& data) { OnGrabbed(data.Grabbable); });
  _ungrabbedToken = grabber->Ungrabbed.Subscribe([this](const GrabData&) { Release(); });
  // An item already in hand at this point raises no new grab event, so it is handled directly.
  if (grabber->HasGrabbable()) OnGrabbed(grabber->CurentGrabbable());
}

void HeldItemHandPoser::OnDisable() {
  if (IGrabber* grabber = _subscribedTo.Get()) {
    grabber->Grabbed.Unsubscribe(_grabbedToken);
    grabber->Ungrabbed.Unsubscribe(_ungrabbedToken);
  }
  _subscribedTo = {};
  Release();
}

void HeldItemHandPoser::OnGrabbed(IGrabbable* grabbable) {
  // Restoring the fingers first keeps the previous item's grip from being recorded as the pose
  // before this grab.
  Release();
  if (!grabbable) return;
  InteractableObject* entity = EntityOf(*grabbable);
  const bool gun = entity && entity->GetInteractive<IShootable>();
  _pose = gun ? _gunPose.get() : _gripPose.get();
  // Without a pose for this kind of item, both bone lists stay empty and neither hand is touched.
  if (!_pose) return;
  if (const Hand* right = _rightHand.Get()) _rightBones = right->GetFingerBones();
  // The support hand closes around the gun's fore grip, never onto its trigger.
  if (const Hand* left = _leftHand.Get(); left && grabbable->LeftHandHandle()) _leftBones = left->GetFingerBones();
  _rightBefore.SavePose(_rightBones);
  _leftBefore.SavePose(_leftBones);
}

void HeldItemHandPoser::Release() {
  if (_pose) {
    _rightBefore.ApplyPose(_rightBones);
    _leftBefore.ApplyPose(_leftBones);
  }
  _pose = nullptr;
  _rightBones.clear();
  _leftBones.clear();
}

void HeldItemHandPoser::LateUpdate() {
  if (!_pose) return;
  _pose->ApplyPose(_rightBones);
  if (!_leftBones.empty())
    if (const HandPose* grip = _leftGripPose.get()) grip->ApplyPose(_leftBones);
}

ENGINE_REGISTER_COMPONENT(HeldItemHandPoser, "bonebox.handposing.HeldItemHandPoser")

}  // namespace bonebox::handposing
