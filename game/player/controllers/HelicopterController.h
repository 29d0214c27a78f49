#pragma once
// Flies a helicopter the player's character got into: the move stick goes to the helicopter
// unchanged, Lift climbs and Lower descends while held (releasing either levels the collective),
// the view switches between third and first person, Out lets the driver out and gives the player
// the character back, and the helicopter's guns (if it has any) aim and fire from the current
// view. Above 100 m it completes the Acrophobia task, asking every frame while it stays up there
// (the tasks service ignores a completed task).
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/input/InputAction.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/player/controllers/IInteractableController.h"

namespace bonebox {

class IGameplayTasksService;
class IHelicopter;
class InputService;
class Player;
class RagdollCharacterController;
class VehicleStaticGun;

class HelicopterController final : public IInteractableController {
 public:
  // Height above which the flight counts as acrophobic, in metres of world height.
  static constexpr float kAcrophobiaHeight = 100;

  // `tasks` may be none (the flat sandbox has no gameplay tasks): then the height counts nothing.
  HelicopterController(InputService& input, IGameplayTasksService* tasks, Player& player, IHelicopter& helicopter);
  ~HelicopterController() override;

  void Init() override;
  void Dispose() override;
  void Tick() override;

  engine::Event<bool> AimStateChanged;
  IHelicopter* Helicopter() const { return _helicopter; }
  const std::vector<VehicleStaticGun*>& Guns() const { return _guns; }
  VehicleStaticGun* SelectedGun() const { return _selectedGun; }
  bool IsAiming() const { return _isAiming; }
  // Selects a gun: the previous one stops firing; while aiming the camera takes the new gun's view.
  void ChangeActiveGun(VehicleStaticGun* gun);
  void ApplyAim(bool isAiming);

 private:
  void On(engine::InputAction::Notification& notification, void (HelicopterController::*handler)());
  bool Live() const;
  void SetAiming(bool aiming);

  void Lift();
  void Lower();
  void LiftCanseled();
  void SwitchViewMode();
  void Out();
  void Aim();
  void Shot();
  void ShotStop();

  InputService& _input;
  IGameplayTasksService* _gameplayTasksService;
  Player& _player;
  IHelicopter* _helicopter;
  engine::Handle<IInteractable> _entity;
  engine::Handle<RagdollCharacterController> _characterController;
  std::vector<VehicleStaticGun*> _guns;
  VehicleStaticGun* _selectedGun = nullptr;
  bool _isAiming = false;
  std::vector<std::pair<engine::InputAction::Notification*, engine::SubscriptionToken>> _subscriptions;
  bool _live = false;
};

}  // namespace bonebox
