#include "game/player/legacy/OldPlayer.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/core/services/InputService.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/player/detection/PlayerDetector.h"

namespace bonebox::legacy {

namespace {

// The behaviour graph that plays on an entity's root (the NPC's own mind), if it has one.
engine::BehaviourGraphOwner* BehaviourOf(IInteractable* entity) {
  engine::Transform* root = entity ? entity->Root() : nullptr;
  return root ? root->gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true) : nullptr;
}

std::string NameOf(IInteractable* entity) {
  engine::Transform* root = entity ? entity->Root() : nullptr;
  return root ? "\"" + root->gameObject().name() + "\"" : "nothing";
}

}  // namespace

void OldPlayer::Construct(engine::Optional<InputService> inputService) {
  _inputService = inputService;
  _curentCameraMode = ObserveMode::TPP;
}

void OldPlayer::Init(IInteractable* interactable) {
  Dispose();
  Subscribe();
  Bind(interactable);
}

void OldPlayer::Dispose() {
  Unwatch();
  Unsubscribe();
  UnsubscribeAimed();
  if (PlayerController* controller = _curentController.Get()) controller->Dispose();
  // Only a bound entity becomes the last one: disposing twice keeps what was bound before.
  if (_bindedInteractable.Get()) _lastInteractable = _bindedInteractable;
  _bindedInteractable = nullptr;
}

void OldPlayer::On(engine::InputAction::Notification& notification, void (OldPlayer::*handler)()) {
  _subscriptions.emplace_back(&notification, notification.Subscribe([this, handler](const auto&) { (this->*handler)(); }));
}

void OldPlayer::Subscribe() {
  IPlayerInputData* input = _inputService ? _inputService->InputPlayerData() : nullptr;
  if (input) {
    const PlayerActions& a = input->Player();
    On(a.Aim().performed, &OldPlayer::AimPerformed);
    On(a.Move().canceled, &OldPlayer::MoveCanceled);
    On(a.Jump().performed, &OldPlayer::Jump);
    On(a.Hit().performed, &OldPlayer::Hit);
    On(a.Shot().performed, &OldPlayer::ShotPerformed);
    On(a.Shot().canceled, &OldPlayer::ShotCanceled);
    On(a.Crouch().performed, &OldPlayer::CrouchPerformed);
    On(a.Crouch().canceled, &OldPlayer::Stand);
    On(a.SwitchViewMode().performed, &OldPlayer::SwitchController);
    On(a.Grab().performed, &OldPlayer::Grab);
    On(a.Drive().performed, &OldPlayer::Drive);
    On(a.Out().performed, &OldPlayer::Out);
    On(a.Throw().performed, &OldPlayer::Throw);
    On(a.Lift().performed, &OldPlayer::LiftPerformed);
    On(a.Lower().performed, &OldPlayer::LowerPerformed);
    On(a.Lift().canceled, &OldPlayer::LiftCanceled);
    On(a.Lower().canceled, &OldPlayer::LiftCanceled);
    On(a.Controll().performed, &OldPlayer::Controll);
    On(a.BreakControll().performed, &OldPlayer::BreakControll);
    On(a.Siren().performed, &OldPlayer::Siren);
  }
  if (PlayerDetector* detector = _interactableDetector.Get()) {
    _subscribedDetector = detector;
    _nearestToken = detector->NearestObjectChanged.Subscribe([this](IInteractable* e) { NearestInteractableObjectChanged.Raise(e); });
    _nearestInteractiveToken = detector->NearestInteractiveObjectChanged.Subscribe(
        [this](IInteractive<IInteractable>* e) { NearestInteractiveObjectChanged.Raise(e); });
  }
}

void OldPlayer::Unsubscribe() {
  for (auto& [notification, token] : _subscriptions) notification->Unsubscribe(token);
  _subscriptions.clear();
  if (PlayerDetector* detector = _subscribedDetector.Get()) {
    detector->NearestObjectChanged.Unsubscribe(_nearestToken);
    detector->NearestInteractiveObjectChanged.Unsubscribe(_nearestInteractiveToken);
  }
  _subscribedDetector = nullptr;
  _nearestToken = {};
  _nearestInteractiveToken = {};
}

// Besides its health, a driven car is watched for throwing its driver out (a crash, or the car
// blowing up): the player goes with the driver, as getting out would, instead of staying in a
// car with no one to get out.
void OldPlayer::Watch(IInteractable* entity) {
  if (IVehicle* vehicle = entity ? entity->GetInteractive<IVehicle>() : nullptr) {
    _bindedVehicle = vehicle;
    _knockedOutToken = vehicle->DriverKnockedOut.Subscribe([this](IDriver* driver) { ReturnTo(driver); });
  }
  IHealth* health = entity ? entity->GetInteractive<IHealth>() : nullptr;
  if (!health) return;
  _bindedHealth = health;
  _healthToken = health->HealthEnded.Subscribe([this](IHealth*) { ControlledInteractableDead.Raise(); });
}

void OldPlayer::Unwatch() {
  if (IHealth* health = _bindedHealth.Get()) health->HealthEnded.Unsubscribe(_healthToken);
  _bindedHealth = nullptr;
  _healthToken = {};
  if (IVehicle* vehicle = _bindedVehicle.Get()) vehicle->DriverKnockedOut.Unsubscribe(_knockedOutToken);
  _bindedVehicle = nullptr;
  _knockedOutToken = {};
}

void OldPlayer::SubscribeAimed(PlayerController* controller) {
  if (!controller) return;
  _aimedController = controller;
  _aimedToken = controller->Aimed.Subscribe([this](IAimable*, bool state) { AimStateChanged.Raise(state); });
}

void OldPlayer::UnsubscribeAimed() {
  if (PlayerController* controller = _aimedController.Get()) controller->Aimed.Unsubscribe(_aimedToken);
  _aimedController = nullptr;
  _aimedToken = {};
}

void OldPlayer::Bind(IInteractable* interactable) {
  directInput = !(interactable && interactable->GetInteractive<IVehicle>());
  Unwatch();
  Watch(interactable);
  _bindedInteractable = interactable;
  PlayerController* controller = _curentController.Get();
  if (controller) controller->Init(interactable);
  // Subscribed once per current controller, whichever way it became current.
  if (controller && _aimedController.Get() != controller) {
    UnsubscribeAimed();
    SubscribeAimed(controller);
  }
  PlayerCamera* camera = _camera.Get();
  const IObserveable* presets = interactable ? interactable->GetInteractive<IObserveable>() : nullptr;
  if (interactable && camera && !presets) {
    camera->Init(interactable->Root(), interactable->Root());
    camera->SetLookAtObservePoint(false);
  } else if (interactable && camera) {
    Follow(*interactable, *presets, *camera);
  }
  PlayerDetector* detector = _interactableDetector.Get();
  if (detector) {
    if (interactable && interactable->GetInteractive<IGrabber>()) detector->Activate();
    else detector->Deactivate();
  }
  engine::log::Info("[OLD PLAYER] Bound to " + NameOf(interactable));
  NearestInteractableObjectChanged.Raise(detector ? detector->NearestObject() : nullptr);
  BindedInteractableChanged.Raise(interactable);
}

// The view follows whatever is controlled by its camera presets: their first-person root, and a
// point above their third-person root (above a character's shoulders, above a car's roof), which
// turns with the view so the camera arm orbits it. The point is made once per entity and kept.
void OldPlayer::Follow(IInteractable& entity, const IObserveable& presets, PlayerCamera& camera) {
  engine::Transform* root = entity.Root();
  if (!root) return;
  engine::Transform* eyes = presets.FPPSetup().Root.Get();
  engine::Transform* body = presets.TPPSetup().Root.Get() ? presets.TPPSetup().Root.Get() : root;
  engine::Transform* above = body->Find(kFollowTarget);
  if (!above) {
    above = &engine::Engine::Current().CreateGameObject(kFollowTarget, body)->transform();
    above->SetLocalPosition(engine::Vector3(0, kFollowHeight, 0));
  }
  camera.Init(above, eyes ? eyes : above);
}

void OldPlayer::SetController(PlayerController* controller) {
  if (PlayerController* current = _curentController.Get()) current->Dispose();
  UnsubscribeAimed();
  _curentController = controller;
  _curentCameraMode = controller && controller == _FPPController.Get() ? ObserveMode::FPP : ObserveMode::TPP;
  engine::log::Info(std::string("[OLD PLAYER] Camera mode ") + (_curentCameraMode == ObserveMode::FPP ? "FPP" : "TPP"));
  CameraModeChanged.Raise(_curentCameraMode);
  if (!controller) return;
  controller->Init(_bindedInteractable.Get());
  SubscribeAimed(controller);
}

void OldPlayer::SwitchController() {
  PlayerCamera* camera = _camera.Get();
  FPPController* fpp = _FPPController.Get();
  if (fpp && _curentController.Get() == fpp) {
    if (camera) camera->FPPmode = false;
    SetController(_TPPController.Get());
  } else {
    if (camera) camera->FPPmode = true;
    SetController(fpp);
  }
}

// Along the follow camera's view: world space for things on foot, the camera's own space for a
// vehicle, which steers by the stick as it is.
void OldPlayer::Update() {
  PlayerController* controller = _curentController.Get();
  PlayerCamera* camera = _camera.Get();
  IPlayerInputData* input = _inputService ? _inputService->InputPlayerData() : nullptr;
  if (!controller || !camera || !input || !_bindedInteractable.Get()) return;
  const engine::Vector2 m = input->Player().Move().ReadValue<engine::Vector2>();
  const engine::Transform& view = camera->transform();
  engine::Vector3 direction = view.forward() * m.y + view.right() * m.x;
  const float length = glm::length(direction);
  direction = length > 0.00001f ? direction / length : engine::Vector3(0);
  if (directInput) controller->Move(direction, false);
  else controller->Move(glm::inverse(view.rotation()) * direction, true);
  controller->Rotate(view.forward());
  controller->LookAt(view.position() + view.forward() * 10.0f);
}

void OldPlayer::Jump() {
  if (PlayerController* c = CurentController()) c->Jump();
  engine::log::Info("Jump");
}

// Getting in and out share a button. In a car the detector is off and still names the car, so
// without the first test the press would seat the player again, put the driver out, and leave
// the player in a car with no one to get out. A character the car did not seat (one lying on the
// ground) keeps the controls: bound to the car, the player would drive it with the body left
// lying beside it.
void OldPlayer::Drive() {
  IInteractable* bound = _bindedInteractable.Get();
  if (bound && bound->GetInteractive<IVehicle>()) return;
  PlayerDetector* detector = _interactableDetector.Get();
  IInteractable* nearest = detector ? detector->NearestObject() : nullptr;
  IVehicle* vehicle = nearest ? nearest->GetInteractive<IVehicle>() : nullptr;
  PlayerController* controller = CurentController();
  if (!vehicle || !controller) return;
  controller->StopDrive();
  if (!controller->Drive(vehicle)) return;
  _lastInteractable = _bindedInteractable;
  Init(nearest);
  directInput = false;
  if (detector) detector->Deactivate();
}

void OldPlayer::Out() {
  IInteractable* bound = _bindedInteractable.Get();
  PlayerController* controller = CurentController();
  if (!bound || !bound->GetInteractive<IVehicle>() || !controller) return;
  ReturnTo(controller->StopDrive());
}

void OldPlayer::ReturnTo(IDriver* driver) {
  auto* seated = dynamic_cast<IInteractive<IInteractable>*>(driver);
  IInteractable* driverEntity = seated ? seated->Interactable() : nullptr;
  if (!driverEntity) return;
  Init(driverEntity);
  directInput = true;
  if (PlayerDetector* detector = _interactableDetector.Get()) detector->Activate();
}

void OldPlayer::Controll() {
  PlayerDetector* detector = _interactableDetector.Get();
  IInteractable* nearest = detector ? detector->NearestObject() : nullptr;
  if (!nearest || !nearest->GetInteractive<IHealth>()) return;
  if (engine::BehaviourGraphOwner* behaviour = BehaviourOf(nearest)) behaviour->SetEnabled(false);
  SetController(_TPPController.Get());
  Bind(nearest);
}

// Back to the player's own character. A scene without one (or with one that is no entity) has
// nothing to return to, and the controlled thing keeps its controls.
void OldPlayer::BreakControll() {
  engine::GameObject* found = engine::Engine::Current().FindWithTag("Player");
  if (!found) {
    engine::log::Warning("[OLD PLAYER] No object tagged \"Player\" to return to");
    return;
  }
  auto* entity = found->GetComponent<IInteractable>();
  if (!entity) {
    engine::log::Warning("[OLD PLAYER] \"" + found->name() + "\" tagged \"Player\" is no entity to return to");
    return;
  }
  if (engine::BehaviourGraphOwner* behaviour = BehaviourOf(_bindedInteractable.Get())) behaviour->SetEnabled(true);
  engine::log::Info("FoundObject " + found->name());
  Bind(entity);
}

void OldPlayer::Siren() {
  IInteractable* bound = _bindedInteractable.Get();
  if (ISiren* siren = bound ? bound->GetInteractive<ISiren>() : nullptr) siren->Toggle();
}

ENGINE_REGISTER_COMPONENT(OldPlayer, "bonebox.legacy.OldPlayer")

}  // namespace bonebox::legacy
