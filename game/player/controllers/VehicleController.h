#pragma once
// Drives the car the player's character sits in: the stick goes to the car as it is (x steers,
// y accelerates or brakes), the siren switches on and off, the view switches between the car's
// third-person and first-person presets (the driver's head shrunk away in first person), and the
// car's guns aim and fire. The first gun is selected; aiming puts the camera on the selected gun's
// view and aiming again brings back the car's third-person view, and firing from the driving view
// switches to the gun's view. A turret turns towards the point 20 m along the view while its view
// is on. Getting out, or being thrown out, binds the player back to the driver.
//
// Init takes the car off its random driving and switches the detector off (nothing is picked up
// while driving); the character's controller switches it back on.
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/input/InputAction.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/player/controllers/IInteractableController.h"

namespace bonebox {

class InputService;
class Player;
class IVehicle;
class IDriver;
class ISiren;
class IMoveable;
class IObserveable;
class RagdollCharacterController;
class VehicleStaticGun;

class VehicleController final : public IInteractableController {
 public:
  // Raised whenever a handler sets the aiming state.
  engine::Event<bool> AimStateChanged;

  VehicleController(InputService& input, Player& player, IInteractable& entity, IVehicle& vehicle);
  ~VehicleController() override;

  void Init() override;
  void Dispose() override;
  void Tick() override;

  IVehicle* Vehicle() const { return _vehicle; }
  const std::vector<VehicleStaticGun*>& Guns() const { return _guns; }
  VehicleStaticGun* SelectedGun() const { return _selectedGun; }
  bool IsAiming() const { return _isAiming; }

  // Selects a gun: the one selected before stops firing, and while aiming the camera moves to
  // the new gun's view at once.
  void ChangeActiveGun(VehicleStaticGun* gun);
  void ApplyAim(bool isAiming);

  // The distance ahead of the view at which a turret aims.
  static constexpr float kTurretAimDistance = 20;

 private:
  void On(engine::InputAction::Notification& notification, void (VehicleController::*handler)());
  bool IsCurrentView(const ObserveSetup& setup) const;
  void ApplyView(const ObserveSetup& setup);
  void SetAiming(bool aiming);
  void SetHeadScale(float scale);

  void Siren();
  void SwitchViewMode();
  void Out();
  void Aim();
  void DriverKnockedOut(IDriver* driver);
  void Shot();
  void ShotStop();

  InputService& _input;
  Player& _player;
  engine::Handle<IInteractable> _entity;
  IVehicle* _vehicle;
  ISiren* _siren = nullptr;
  IMoveable* _moveable = nullptr;
  IObserveable* _observeable = nullptr;
  engine::Handle<RagdollCharacterController> _characterController;
  std::vector<VehicleStaticGun*> _guns;
  VehicleStaticGun* _selectedGun = nullptr;
  bool _isAiming = false;
  std::vector<std::pair<engine::InputAction::Notification*, engine::SubscriptionToken>> _subscriptions;
  engine::SubscriptionToken _knockedOutToken;
  bool _live = false;
};

}  // namespace bonebox
