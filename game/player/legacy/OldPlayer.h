#pragma once
// The older player object: it turns the "Player" input actions into calls on its current
// controller (first or third person, switched by SwitchViewMode), moves the bound entity along
// the follow camera's view once per frame, and re-binds to the nearest vehicle (Drive), back to
// its driver (Out), to the nearest living thing (Controll) and back to the character tagged
// "Player" (BreakControll). It stands beside the current player object and is not a player in its
// sense: nothing reaches it through the player contract, and the location set-up never binds it;
// the scene that carries its template initialises it. Its detector is the current player's
// (PlayerDetector), looking along the follow camera's drawing camera, so grabbing, driving and
// taking control find what the player looks at in either view.
//
// The follow camera goes with whatever is bound: the entity's own root when it has no camera
// presets, else a point above its third-person root and its first-person root. A car that throws
// its driver out hands the player back to the driver.
//
// Crouching lasts while Crouch is held: letting go stands the entity up again, so a crouch never
// sticks. Init always disposes first, so initialising again never doubles a subscription.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/input/InputAction.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/player/detection/IDetectingPlayer.h"
#include "game/player/legacy/FPPController.h"
#include "game/player/legacy/PlayerCamera.h"
#include "game/player/legacy/TPPController.h"

namespace bonebox {
class IHealth;
class InputService;
}  // namespace bonebox

namespace bonebox::legacy {

class OldPlayer final : public engine::Component, public IDetectingPlayer {
 public:
  // The third-person target on a followed entity: above its third-person camera root (between a
  // character's shoulders).
  static constexpr const char* kFollowTarget = "OldPlayerTPPTarget";
  static constexpr float kFollowHeight = 1.7f;

  engine::Event<bool> AimStateChanged;
  engine::Event<IInteractable*> BindedInteractableChanged;
  engine::Event<IInteractable*> NearestInteractableObjectChanged;
  engine::Event<IInteractive<IInteractable>*> NearestInteractiveObjectChanged;
  engine::Event<ObserveMode> CameraModeChanged;
  engine::Event<> ControlledInteractableDead;

  IInteractable* BindedInteractable() const override { return _bindedInteractable.Get(); }
  IInteractable* LastInteractable() const { return _lastInteractable.Get(); }
  void SetLastInteractable(IInteractable* entity) { _lastInteractable = entity; }
  ObserveMode CurentCameraMode() const { return _curentCameraMode; }
  void SetCurentCameraMode(ObserveMode mode) { _curentCameraMode = mode; }
  PlayerController* CurentController() const { return _curentController.Get(); }
  PlayerCamera* Camera() const { return _camera.Get(); }
  PlayerDetector* Detector() const { return _interactableDetector.Get(); }
  bool DirectInput() const { return directInput; }

  void Construct(engine::Optional<InputService> inputService);
  void Init(IInteractable* interactable);
  void Dispose();
  void Bind(IInteractable* interactable);
  void SetController(PlayerController* controller);
  void SwitchController();

  // For rigs put together in code.
  void SetParts(PlayerCamera* camera, PlayerDetector* detector, TPPController* tpp, FPPController* fpp, PlayerController* curent) {
    _camera = camera;
    _interactableDetector = detector;
    _TPPController = tpp;
    _FPPController = fpp;
    _curentController = curent;
  }

  void Update() override;
  void OnDestroy() override { Dispose(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_camera", &OldPlayer::_camera);
    f.Field("_interactableDetector", &OldPlayer::_interactableDetector);
    f.Field("_curentController", &OldPlayer::_curentController);
    f.Field("_TPPController", &OldPlayer::_TPPController);
    f.Field("_FPPController", &OldPlayer::_FPPController);
  }

 private:
  void On(engine::InputAction::Notification& notification, void (OldPlayer::*handler)());
  void Subscribe();
  void Unsubscribe();
  void Watch(IInteractable* entity);
  void Unwatch();
  void Follow(IInteractable& entity, const IObserveable& presets, PlayerCamera& camera);
  // Binds the driver's entity again with the view on foot; nothing without one.
  void ReturnTo(IDriver* driver);
  void SubscribeAimed(PlayerController* controller);
  void UnsubscribeAimed();

  // Input handlers.
  void AimPerformed() { if (PlayerController* c = CurentController()) c->Aim(false); }
  void MoveCanceled() { if (PlayerController* c = CurentController()) c->Move(engine::Vector3(0), true); }
  void Jump();
  void Hit() { if (PlayerController* c = CurentController()) c->Hit(); }
  void ShotPerformed() { if (PlayerController* c = CurentController()) c->Shot(true); }
  void ShotCanceled() { if (PlayerController* c = CurentController()) c->Shot(false); }
  void CrouchPerformed() { if (PlayerController* c = CurentController()) c->Crouch(true); }
  void Stand() { if (PlayerController* c = CurentController()) c->Crouch(false); }
  void Grab() { if (PlayerController* c = CurentController()) c->Grab(); }
  void Drive();
  void Out();
  void Throw() { if (PlayerController* c = CurentController()) c->Throw(); }
  void LiftPerformed() { if (PlayerController* c = CurentController()) c->Lift(1); }
  void LowerPerformed() { if (PlayerController* c = CurentController()) c->Lift(-1); }
  void LiftCanceled() { if (PlayerController* c = CurentController()) c->Lift(0); }
  void Controll();
  void BreakControll();
  void Siren();

  engine::Handle<PlayerCamera> _camera;
  engine::Handle<PlayerDetector> _interactableDetector;
  engine::Handle<PlayerController> _curentController;
  engine::Handle<TPPController> _TPPController;
  engine::Handle<FPPController> _FPPController;
  engine::Handle<IInteractable> _bindedInteractable;
  engine::Handle<IInteractable> _lastInteractable;
  ObserveMode _curentCameraMode = ObserveMode::TPP;
  InputService* _inputService = nullptr;
  engine::Handle<IHealth> _bindedHealth;
  engine::SubscriptionToken _healthToken;
  engine::Handle<IVehicle> _bindedVehicle;
  engine::SubscriptionToken _knockedOutToken;
  bool directInput = true;

  std::vector<std::pair<engine::InputAction::Notification*, engine::SubscriptionToken>> _subscriptions;
  engine::Handle<PlayerDetector> _subscribedDetector;
  engine::SubscriptionToken _nearestToken;
  engine::SubscriptionToken _nearestInteractiveToken;
  engine::Handle<PlayerController> _aimedController;
  engine::SubscriptionToken _aimedToken;
};

}  // namespace bonebox::legacy
