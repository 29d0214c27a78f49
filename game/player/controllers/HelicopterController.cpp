/*
 * Flies a helicopter from the player's actions and works its selected gun and the camera views.
 * The constructor gathers the guns and the driver, Init subscribes the handlers and shows the
 * third-person preset, and Tick passes on the steering. Handlers and Tick run only while the
 * controller is live, which Init starts and Dispose ends. The selected gun and the aiming flag are
 * shared between the aiming, shooting and gun-changing methods. Leaving the helicopter binds the
 * player to the driver's character again.
 */
#include "game/player/controllers/HelicopterController.h"

#include "engine/core/Transform.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/services/InputService.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/player/Player.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/controllers/CharacterController.h"
#include "game/vehicles/guns/VehicleStaticGun.h"

namespace bonebox {

namespace {

// Presets are copied into the camera, so a preset is recognised by what it shows.
bool SameSetup(const ObserveSetup& a, const ObserveSetup& b) {
  // Duration and the follow settings are not compared, so presets that differ only in those count
  // as the same.
  return a.Mode == b.Mode && a.Root == b.Root && a.Offset == b.Offset && a.RotationOffset == b.RotationOffset;
}

// A cast across to another interface of the same object. It yields null when the helicopter does
// not carry that interface, and Init then leaves the controller inactive.
IInteractable* EntityOf(IHelicopter& helicopter) {
  auto* interactive = dynamic_cast<IInteractive<IInteractable>*>(&helicopter);
  return interactive ? interactive->Interactable() : nullptr;
}

}  // namespace

HelicopterController::HelicopterController(InputService& input, IGameplayTasksService* tasks, Player& player,
                                           IHelicopter& helicopter)
    : _input(input), _gameplayTasksService(tasks), _player(player), _helicopter(&helicopter), _entity(EntityOf(helicopter)) {
  if (IInteractable* entity = _entity.Get()) _guns = entity->GetAllInteractivesByType<VehicleStaticGun>();
  if (!_guns.empty()) ChangeActiveGun(_guns.front());
  // The driver is read once, here, so it must be seated before the player is bound;
  // CharacterController::Drive keeps that order. With another kind of driver this is null and
  // SwitchViewMode does nothing.
  _characterController = dynamic_cast<RagdollCharacterController*>(helicopter.CurentDriver());
}

// The subscriptions capture this object and must not outlive it; after an earlier Dispose this
// call does nothing.
HelicopterController::~HelicopterController() { Dispose(); }

// The entity can vanish while the player is still bound to it, and the check then keeps handlers
// and Tick away from the helicopter. Dispose tests the flag alone, so it still unsubscribes in
// that case.
bool HelicopterController::Live() const { return _live && _entity.Get(); }

// Takes a notification rather than an action, so presses and releases register the same way.
void HelicopterController::On(engine::InputAction::Notification& notification, void (HelicopterController::*handler)()) {
  _subscriptions.emplace_back(&notification, notification.Subscribe([this, handler](const auto&) {
    // Still reachable for the rest of a dispatch after a rebinding disposed this controller.
    if (Live()) (this->*handler)();
  }));
}

void HelicopterController::Init() {
  // Tick reads the input data without a check of its own and relies on this one.
  if (!_entity.Get() || !_input.InputPlayerData()) return;
  _live = true;
  const PlayerActions& actions = _input.InputPlayerData()->Player();
  On(actions.Lift().performed, &HelicopterController::Lift);
  On(actions.Lower().performed, &HelicopterController::Lower);
  On(actions.Lift().canceled, &HelicopterController::LiftCanseled);
  On(actions.Lower().canceled, &HelicopterController::LiftCanseled);
  On(actions.SwitchViewMode().performed, &HelicopterController::SwitchViewMode);
  On(actions.Out().performed, &HelicopterController::Out);
  On(actions.Aim().performed, &HelicopterController::Aim);
  On(actions.Shot().performed, &HelicopterController::Shot);
  On(actions.Shot().canceled, &HelicopterController::ShotStop);
  if (PlayerCamera* camera = _player.GetPlayerCamera()) camera->SetObserveSetup(_helicopter->TPPSetup());
}

// The references stay: a gun still firing keeps firing until the next controller stops it.
void HelicopterController::Dispose() {
  if (!_live) return;
  _live = false;
  for (auto& [notification, token] : _subscriptions) notification->Unsubscribe(token);
  _subscriptions.clear();
}

void HelicopterController::Tick() {
  if (!Live()) return;
  engine::Transform* root = _helicopter->TargetRoot();
  // The call repeats on each tick spent above the height, not just on crossing it.
  if (_gameplayTasksService && root && root->position().y > kAcrophobiaHeight)
    _gameplayTasksService->CompleteTaskProgressByID(TaskID::Acrophobia);
  // The input goes in as it is, not turned by the player's view as it is for a walking character.
  _helicopter->Move(_input.InputPlayerData()->Player().Move().ReadValue<engine::Vector2>());
}

void HelicopterController::ChangeActiveGun(VehicleStaticGun* gun) {
  // The old gun is stopped before it is replaced, since ShotStop reaches only the selected one. A
  // null gun just clears the selection.
  if (_selectedGun) _selectedGun->StopShooting();
  _selectedGun = gun;
  if (!_isAiming || !gun) return;
  if (PlayerCamera* camera = _player.GetPlayerCamera()) camera->SetObserveSetup(gun->ObserveSetup());
}

void HelicopterController::ApplyAim(bool isAiming) { SetAiming(isAiming); }

// The flag is set before the event goes out, and the event is raised even when the value has not
// changed.
void HelicopterController::SetAiming(bool aiming) {
  _isAiming = aiming;
  AimStateChanged.Raise(aiming);
}

void HelicopterController::Lift() { _helicopter->Lift(1); }
void HelicopterController::Lower() { _helicopter->Lift(-1); }
// Releasing either key ends up here, since zero stops a climb and a descent alike.
void HelicopterController::LiftCanseled() { _helicopter->Lift(0); }

void HelicopterController::SwitchViewMode() {
  RagdollCharacterController* driver = _characterController.Get();
  PlayerCamera* camera = _player.GetPlayerCamera();
  if (!driver || !camera) return;
  engine::Transform* head = CharacterController::Head(*driver);
  if (camera->CurentObserveSetup().Mode == ObserveMode::TPP) {
    // Scaling the bone to zero keeps the driver's head out of the pilot's view. A driver without a
    // head bone still gets the view change.
    if (head) head->SetLocalScale(engine::Vector3(0));
    camera->SetObserveSetup(_helicopter->FPPSetup());
  } else {
    if (head) head->SetLocalScale(engine::Vector3(1));
    camera->SetObserveSetup(_helicopter->TPPSetup());
  }
}

// The driver is let out beside the helicopter and the player takes the character again, which
// disposes this controller: nothing of it is used after the rebinding. (A head hidden by the pilot's
// view gets its scale back from the character's animator, which runs again once it is out.)
void HelicopterController::Out() {
  // Ends aiming first, while this controller is still bound, so listeners hear of it before the
  // player changes over.
  SetAiming(false);
  IDriver* driver = _helicopter->CurentDriver();
  auto* character = dynamic_cast<RagdollCharacterController*>(driver);
  _helicopter->OutDriver(driver);
  // A driver that is not a character, or has no entity, is let out but the player stays bound to
  // the helicopter.
  if (IInteractable* entity = character ? character->Interactable() : nullptr) _player.BindInteractable(entity);
}

void HelicopterController::Aim() {
  PlayerCamera* camera = _player.GetPlayerCamera();
  if (!_selectedGun || !camera) return;
  // The toggle goes by what the camera shows, not by the flag: if SwitchViewMode has left the
  // gun's view meanwhile, the next press aims again instead of ending the aim.
  if (SameSetup(camera->CurentObserveSetup(), _selectedGun->ObserveSetup())) {
    camera->SetObserveSetup(_helicopter->TPPSetup());
    SetAiming(false);
  } else {
    camera->SetObserveSetup(_selectedGun->ObserveSetup());
    SetAiming(true);
  }
}

// Unlike a car's, the helicopter's view stays when it fires.
void HelicopterController::Shot() {
  if (_selectedGun) _selectedGun->Shot();
}

// Bound to the release of the shot action, so firing lasts no longer than the press.
void HelicopterController::ShotStop() {
  if (_selectedGun) _selectedGun->StopShooting();
}

}  // namespace bonebox
