#include "game/player/controllers/VehicleController.h"

#include "engine/core/Transform.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/InputService.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/player/Player.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/controllers/CharacterController.h"
#include "game/player/detection/PlayerDetector.h"
#include "game/vehicles/guns/VehicleStaticGun.h"

namespace bonebox {

VehicleController::VehicleController(InputService& input, Player& player, IInteractable& entity, IVehicle& vehicle)
    : _input(input),
      _player(player),
      _entity(&entity),
      _vehicle(&vehicle),
      _moveable(dynamic_cast<IMoveable*>(&vehicle)),
      _observeable(dynamic_cast<IObserveable*>(&vehicle)) {
  _siren = entity.GetInteractive<ISiren>();
  _guns = entity.GetAllInteractivesByType<VehicleStaticGun>();
  // Nothing is selected or aimed yet: this only selects the first gun.
  if (!_guns.empty()) ChangeActiveGun(_guns.front());
  _characterController = dynamic_cast<RagdollCharacterController*>(vehicle.CurentDriver());
}

VehicleController::~VehicleController() { Dispose(); }

void VehicleController::On(engine::InputAction::Notification& notification, void (VehicleController::*handler)()) {
  _subscriptions.emplace_back(&notification, notification.Subscribe([this, handler](const auto&) {
    // Still reachable for the rest of a dispatch after a rebinding disposed this controller.
    if (_live && _entity.Get()) (this->*handler)();
  }));
}

void VehicleController::Init() {
  if (!_entity.Get() || !_vehicle || !_input.InputPlayerData()) return;
  _live = true;
  const PlayerActions& actions = _input.InputPlayerData()->Player();
  On(actions.Siren().performed, &VehicleController::Siren);
  On(actions.SwitchViewMode().performed, &VehicleController::SwitchViewMode);
  On(actions.Out().performed, &VehicleController::Out);
  On(actions.Aim().performed, &VehicleController::Aim);
  _knockedOutToken = _vehicle->DriverKnockedOut.Subscribe([this](IDriver* driver) {
    if (_live) DriverKnockedOut(driver);
  });
  On(actions.Shot().performed, &VehicleController::Shot);
  On(actions.Shot().canceled, &VehicleController::ShotStop);
  if (_observeable) ApplyView(_observeable->TPPSetup());
  if (PlayerDetector* detector = _player.GetPlayerDetector()) detector->Deactivate();
  _vehicle->SetRandomInputEnabled(false);
}

// The random driving, the detector and a firing gun stay as they are: the next controller sets
// what it needs, and a gun stops by itself when its driver gets out. A head shrunk for the
// first-person view grows back once the driver's animation runs again outside the car.
void VehicleController::Dispose() {
  if (!_live) return;
  _live = false;
  for (auto& [notification, token] : _subscriptions) notification->Unsubscribe(token);
  _subscriptions.clear();
  if (_entity.Get()) _vehicle->DriverKnockedOut.Unsubscribe(_knockedOutToken);
  _knockedOutToken = {};
  _selectedGun = nullptr;
  _guns.clear();
  _vehicle = nullptr;
}

void VehicleController::Tick() {
  if (!_live || !_entity.Get()) return;
  if (_moveable) _moveable->Move(_input.InputPlayerData()->Player().Move().ReadValue<engine::Vector2>());
  auto* turret = dynamic_cast<VehicleTurret*>(_selectedGun);
  if (!turret || !IsCurrentView(turret->ObserveSetup())) return;
  PlayerCamera* camera = _player.GetPlayerCamera();
  engine::Transform* root = camera ? camera->CameraRoot() : nullptr;
  if (root) turret->LookAt(root->position() + root->forward() * kTurretAimDistance);
}

void VehicleController::ChangeActiveGun(VehicleStaticGun* gun) {
  if (_selectedGun) _selectedGun->StopShooting();
  _selectedGun = gun;
  if (_isAiming && gun) ApplyView(gun->ObserveSetup());
}

void VehicleController::ApplyAim(bool isAiming) { SetAiming(isAiming); }

void VehicleController::SetAiming(bool aiming) {
  _isAiming = aiming;
  AimStateChanged.Raise(aiming);
}

// Presets are copied into the camera, so the current one is recognised by what it shows.
bool VehicleController::IsCurrentView(const ObserveSetup& setup) const {
  PlayerCamera* camera = _player.GetPlayerCamera();
  if (!camera || !setup.Root.Get()) return false;
  const ObserveSetup& current = camera->CurentObserveSetup();
  return current.Root.Get() == setup.Root.Get() && current.Mode == setup.Mode && current.Offset == setup.Offset;
}

// A preset without a root (a car or gun whose template gives no camera point) keeps the view.
void VehicleController::ApplyView(const ObserveSetup& setup) {
  if (!setup.Root.Get()) return;
  if (PlayerCamera* camera = _player.GetPlayerCamera()) camera->SetObserveSetup(setup);
}

void VehicleController::SetHeadScale(float scale) {
  RagdollCharacterController* driver = _characterController.Get();
  engine::Transform* head = driver ? CharacterController::Head(*driver) : nullptr;
  if (!head) return;
  head->SetLocalScale(engine::Vector3(scale));
}

void VehicleController::Siren() {
  if (_siren) _siren->Toggle();
}

void VehicleController::SwitchViewMode() {
  if (!_characterController.Get() || !_observeable) return;
  PlayerCamera* camera = _player.GetPlayerCamera();
  if (!camera) return;
  if (camera->CurentObserveSetup().Mode == ObserveMode::TPP) {
    // A car without a first-person point keeps its view and its driver's head.
    if (!_observeable->FPPSetup().Root.Get()) return;
    SetHeadScale(0);
    ApplyView(_observeable->FPPSetup());
  } else {
    SetHeadScale(1);
    ApplyView(_observeable->TPPSetup());
  }
}

// The test is made on the camera's preset, not on the aiming state: aiming again always comes
// back to the car's third-person view.
void VehicleController::Aim() {
  if (!_selectedGun) return;
  if (IsCurrentView(_selectedGun->ObserveSetup())) {
    if (_observeable) ApplyView(_observeable->TPPSetup());
    SetAiming(false);
  } else {
    ApplyView(_selectedGun->ObserveSetup());
    SetAiming(true);
  }
}

// Without a driver the car is asked to let out no one and the player stays in it.
void VehicleController::Out() {
  SetAiming(false);
  IDriver* driver = _vehicle->CurentDriver();
  auto* character = dynamic_cast<IInteractive<IInteractable>*>(driver);
  IInteractable* entity = character ? character->Interactable() : nullptr;
  _vehicle->OutDriver(driver);
  if (entity) _player.BindInteractable(entity);
}

// The car threw its driver out (a crash, or the car blew up): the player follows the driver.
void VehicleController::DriverKnockedOut(IDriver* driver) {
  auto* character = dynamic_cast<IInteractive<IInteractable>*>(driver);
  if (IInteractable* entity = character ? character->Interactable() : nullptr) _player.BindInteractable(entity);
}

// Firing from the driving view switches to the gun's view; the click that takes the mouse into the
// game fires nothing.
void VehicleController::Shot() {
  if (!_selectedGun) return;
  PlayerCamera* camera = _player.GetPlayerCamera();
  if (camera && camera->MouseLook().IsCapturingPress(_input.InputPlayerData()->Player().Shot())) return;
  _selectedGun->Shot();
  if (!IsCurrentView(_selectedGun->ObserveSetup())) {
    ApplyView(_selectedGun->ObserveSetup());
    SetAiming(true);
  }
}

void VehicleController::ShotStop() {
  if (_selectedGun) _selectedGun->StopShooting();
}

}  // namespace bonebox
