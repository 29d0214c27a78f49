/*
 * Init binds an entity's capabilities and shows the arms, and Dispose undoes the view and stops
 * shooting and movement. In between, the view index links the actions: ApplyViewByGrabbedObject
 * sets it when something is held, ResetView clears it, and Throw and FiringShot read their start
 * points from the view it selects. Capabilities are kept as handles and read again at each use, so
 * an entity that lacks one just skips that action. Shots and throws share one aim ray but keep its
 * result in different places.
 */
#include "game/player/legacy/FPPController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/player/detection/PlayerDetector.h"

namespace bonebox::legacy {

namespace {
template <class T>
engine::Handle<T> Take(IInteractable& entity) {
  return engine::Handle<T>(entity.GetInteractive<T>());
}
}  // namespace

// Null without arms. The views accept a null animator and still show or hide their object.
engine::Animator* FPPController::Arms() const {
  FPPAnimator* arms = _FPPAnimator.Get();
  return arms ? arms->FPPanimator() : nullptr;
}

// With a null entity only the camera is switched on and centred on its parent and the shooting
// state forgotten; nothing is bound and the object is not activated.
void FPPController::Init(IInteractable* initData) {
  if (engine::Camera* camera = _camera.Get()) {
    camera->SetEnabled(true);
    camera->transform().SetLocalPosition(engine::Vector3(0));
    camera->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  }
  ForgetShooting();
  if (!initData) return;
  // The body is not drawn in first person: the arms stand in for it.
  if (IAppearance* appearance = initData->GetInteractive<IAppearance>()) {
    _bindedAppearance = appearance;
    appearance->Hide();
  }
  if (FPPAnimator* arms = _FPPAnimator.Get()) arms->Activate();
  TakeMovement(*initData);
  _bindedGrabber = Take<IGrabber>(*initData);
  _bindedShooter = Take<IShooter>(*initData);
  _bindedHitter = Take<IHitter>(*initData);
  _bindedAimer = Take<IAimer>(*initData);
  gameObject().SetActive(true);
  IGrabber* grabber = _bindedGrabber.Get();
  // The entity may already hold something when it is taken over, so its view is applied at once,
  // with the arms idle instead of playing the unholster.
  ApplyViewByGrabbedObject(grabber ? grabber->CurentGrabbable() : nullptr, false);
}

// Null only sets the arms idle. It does not hide a view on show, so a caller that empties the
// hands calls ResetView as well.
void FPPController::ApplyViewByGrabbedObject(IGrabbable* grabbable, bool playUnholsterAnimation) {
  FPPAnimator* arms = _FPPAnimator.Get();
  if (!grabbable) {
    if (arms) arms->Idle();
    return;
  }
  // A held thing brings up the arms' first view when none shows yet.
  if (_curentView < 0 && !_controllerViews.empty()) _curentView = 0;
  if (const FPPView* view = CurentView()) {
    // Hiding first clears the animator's controller and switches the object off, so applying a
    // view that is already on show starts it anew.
    view->HideView(Arms());
    view->ApplyView(Arms());
    IShooter* shooter = _bindedShooter.Get();
    IShootable* shootable = shooter ? shooter->CurentShootable() : nullptr;
    engine::Transform* muzzle = shootable ? shootable->ShotPosition() : nullptr;
    if (muzzle && view->ShotPosition.Get()) {
      // The muzzle moves under the view's shot point and its local pose is zeroed, so it sits
      // exactly there and follows the arms.
      muzzle->SetParent(view->ShotPosition.Get(), false);
      muzzle->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
      muzzle->SetLocalPosition(engine::Vector3(0));
    }
  }
  if (!arms) return;
  if (playUnholsterAnimation) arms->Unholster();
  else arms->Idle();
}

// Index -1 makes CurentView return null, and the next held thing starts again from view 0. Calling
// this with no view on show changes nothing.
void FPPController::ResetView() {
  if (const FPPView* view = CurentView()) view->HideView(Arms());
  _curentView = -1;
}

// What is held is dropped before the nearest is looked up. With something in hand and nothing
// grabbable near, the press is therefore a plain drop.
void FPPController::Grab() {
  IGrabber* grabber = _bindedGrabber.Get();
  if (grabber && grabber->HasGrabbable()) {
    grabber->Ungrab();
    ResetView();
  }
  PlayerDetector* detector = _objectsDetector.Get();
  IInteractable* nearest = detector ? detector->NearestObject() : nullptr;
  if (!nearest || !grabber) return;
  if (IGrabbable* grabbable = nearest->GetInteractive<IGrabbable>()) {
    grabber->Grab(grabbable);
    // The view follows what the grabber reports holding now, not what it was asked to take.
    ApplyViewByGrabbedObject(grabber->CurentGrabbable(), true);
  }
}

// No melee while a gun is in hand.
void FPPController::Hit() {
  IShooter* shooter = _bindedShooter.Get();
  if ((shooter && shooter->CurentShootable()) || !_bindedHitter.Get()) return;
  // The ray is not cast on the press but when the arms call back, so it follows where the camera
  // looks at that moment.
  if (FPPAnimator* arms = _FPPAnimator.Get()) arms->Hit([this] { ApplyHit(); });
}

void FPPController::ApplyHit() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  const engine::Transform& view = camera->transform();
  // Cleared first, so an earlier swing's hit is not carried into this one.
  _hitRaycast = {};
  engine::Physics::Raycast(view.position(), view.forward(), _hitRaycast, _hitDistance, _hitLayerMask,
                           engine::QueryTriggerInteraction::Ignore);
}

void FPPController::Shot(bool shoting) {
  if (_bindedShooter.Get() && !shoting) StopShooting();
}

void FPPController::Throw() {
  IGrabber* grabber = _bindedGrabber.Get();
  const FPPView* view = CurentView();
  if (!grabber || !view) return;
  // Read before Ungrab, because the body is still needed once the grabber has let go.
  IGrabbable* grabbable = grabber->CurentGrabbable();
  StopShooting();
  grabber->Ungrab();
  engine::Rigidbody* body = grabbable ? grabbable->GrabbableRigidbody() : nullptr;
  if (body) {
    // The body's own pose catches up with a teleport only at the next step: aim from where it
    // was put.
    engine::Vector3 start = body->position();
    if (engine::Transform* from = view->ThrowPosition.Get()) {
      start = from->position();
      body->SetPosition(start);
      body->SetRotation(from->rotation());
    }
    // Motion carried over from the hand is removed, so the throw comes from the force alone.
    body->SetVelocity(engine::Vector3(0));
    body->SetAngularVelocity(engine::Vector3(0));
    // A local hit keeps the throw's aim ray out of _aimRaycast, which belongs to shots.
    engine::RaycastHit hit;
    engine::Vector3 aimPoint(0);
    CastAimRay(hit, aimPoint);
    // Measured from where the body starts, not from the camera, so the throw heads for the aimed
    // point although the hand is off the view's axis.
    const engine::Vector3 direction = DirectionTowards(start, aimPoint);
    if (ForceParameters* force = _throwForce.get()) body->AddForce(direction * force->Force(), force->ForceMode());
  }
  ResetView();
  if (FPPAnimator* arms = _FPPAnimator.Get()) arms->Restore();
}

// Without a view or a shot point the previous shotDirection stays, but the aim ray is still cast
// and the arms still play the shot.
void FPPController::FiringShot() {
  engine::Vector3 aimPoint(0);
  CastAimRay(_aimRaycast, aimPoint);
  const FPPView* view = CurentView();
  engine::Transform* from = view ? view->ShotPosition.Get() : nullptr;
  if (from) shotDirection = DirectionTowards(from->position(), aimPoint);
  if (FPPAnimator* arms = _FPPAnimator.Get()) arms->Shot();
}

// The order matters: shooting and movement are stopped while their handles are still bound,
// because BindedShooter returns null once its handle is cleared. The object is switched off last,
// and Init switches it on again.
void FPPController::Dispose() {
  StopShooting();
  if (engine::Camera* camera = _camera.Get()) camera->SetEnabled(false);
  ResetView();
  if (FPPAnimator* arms = _FPPAnimator.Get()) arms->Deactivate();
  if (IMoveable* moveable = BindedMoveable()) moveable->StopMoving();
  Lift(0);
  _bindedViewable = nullptr;
  _bindedAppearance = nullptr;
  _bindedShooter = nullptr;
  ForgetMovement();
  gameObject().SetActive(false);
}

ENGINE_REGISTER_COMPONENT(FPPController, "bonebox.legacy.FPPController")

}  // namespace bonebox::legacy
