/*
 * Drives an on-foot entity in the third-person view by forwarding each input to the matching
 * capability it was bound to. Init enables the camera and takes the bindings, the input methods
 * act through them, and Dispose undoes this, so a controller needs Init before its inputs reach
 * anything. Aim state is not stored here: it is read from the aimer each time and announced
 * through Aimed, either by the methods that change it or by AimBreakedReact when the aimer reports
 * a break.
 */
#include "game/player/legacy/TPPController.h"

#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/LifecycleContracts.h"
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

// With no entity the camera is still enabled, but earlier bindings stay as they were.
void TPPController::Init(IInteractable* initData) {
  if (engine::Camera* camera = _camera.Get()) camera->SetEnabled(true);
  if (!initData) return;
  if (IObserveable* observeable = initData->GetInteractive<IObserveable>()) _bindedObserveable = observeable;
  TakeMovement(*initData);
  _bindedAimer = Take<IAimer>(*initData);
  _bindedShooter = Take<IShooter>(*initData);
  _bindedGrabber = Take<IGrabber>(*initData);
  _bindedHitter = Take<IHitter>(*initData);
  _bindedThrower = Take<IThrower>(*initData);
  _appearance = Take<IAppearance>(*initData);
  if (IAppearance* appearance = _appearance.Get()) appearance->Show();
  if (IAimer* aimer = _bindedAimer.Get()) {
    // Initialised twice without a Dispose between, the first subscription goes first.
    if (IAimer* previous = _subscribedAimer.Get()) previous->AimBreaked.Unsubscribe(_aimBreakedToken);
    _aimBreakedToken = aimer->AimBreaked.Subscribe([this] { AimBreakedReact(); });
    _subscribedAimer = aimer;
  }
  IShooter* shooter = _bindedShooter.Get();
  if (IShootable* shootable = shooter ? shooter->CurentShootable() : nullptr) shootable->Restore();
  _aimRaycast = {};
}

void TPPController::AimBreakedReact() {
  IAimer* aimer = _bindedAimer.Get();
  Aimed.Raise(aimer ? aimer->CurentAimable() : nullptr, false);
}

// The state is read before the aimer is called, so Aimed carries the requested state, the opposite
// of the old one. Raising the aim also ends paced firing.
void TPPController::Aim(bool) {
  IAimer* aimer = _bindedAimer.Get();
  if (!aimer) return;
  const bool wasAiming = aimer->IsAiming();
  aimer->Aim(!wasAiming);
  Aimed.Raise(aimer->CurentAimable(), !wasAiming);
  if (!wasAiming) StopShooting();
}

// Needs a shooter holding a shootable. Without a raised aim either value of the argument only
// raises it; once aiming, only a release acts here, by stopping the firing.
void TPPController::Shot(bool shoting) {
  IShooter* shooter = _bindedShooter.Get();
  if (!shooter || !shooter->CurentShootable()) return;
  IAimer* aimer = _bindedAimer.Get();
  if (!aimer || !aimer->IsAiming()) {
    Aim(true);
    return;
  }
  if (!shoting) StopShooting();
}

void TPPController::Throw() {
  StopShooting();
  if (IThrower* thrower = _bindedThrower.Get()) thrower->Throw([] {});
  if (IAimer* aimer = _bindedAimer.Get()) {
    // Lowers the aim directly instead of through Aim(), which toggles and would raise an aim that
    // was down.
    aimer->Aim(false);
    Aimed.Raise(aimer->CurentAimable(), false);
    StopShooting();
  }
}

void TPPController::Grab() {
  PlayerDetector* detector = _objectsDetector.Get();
  IInteractable* nearest = detector ? detector->NearestObject() : nullptr;
  IGrabber* grabber = _bindedGrabber.Get();
  if (!nearest || !grabber) return;
  if (IGrabbable* grabbable = nearest->GetInteractive<IGrabbable>()) grabber->Grab(grabbable);
}

void TPPController::Hit() {
  if (IHitter* hitter = _bindedHitter.Get()) hitter->Hit();
}

void TPPController::FiringShot() {
  engine::Vector3 aimPoint(0);
  CastAimRay(_aimRaycast, aimPoint);
}

// Standing still, lowering the aim and resetting the lift all act through the bindings, so they
// must come before those are cleared.
void TPPController::Dispose() {
  if (engine::Camera* camera = _camera.Get()) {
    camera->SetEnabled(false);
    camera->transform().SetLocalPosition(engine::Vector3(0));
  }
  if (IMoveable* moveable = BindedMoveable()) moveable->StopMoving();
  if (IAimer* aimer = _bindedAimer.Get()) aimer->Aim(false);
  Lift(0);
  if (IAimer* aimer = _subscribedAimer.Get()) aimer->AimBreaked.Unsubscribe(_aimBreakedToken);
  _subscribedAimer = nullptr;
  _aimBreakedToken = {};
  _bindedAimer = nullptr;
  _bindedShooter = nullptr;
  _bindedGrabber = nullptr;
  _bindedHitter = nullptr;
  _bindedThrower = nullptr;
  ForgetMovement();
}

ENGINE_REGISTER_COMPONENT(TPPController, "bonebox.legacy.TPPController")

}  // namespace bonebox::legacy
