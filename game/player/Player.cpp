#include "game/player/Player.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/InputService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/locations/LocationsService.h"
#include "game/entities/interactive/CreatureContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/controllers/CharacterController.h"
#include "game/player/controllers/HelicopterController.h"
#include "game/player/controllers/InteractableController.h"
#include "game/player/controllers/SkibidiController.h"
#include "game/player/controllers/VehicleController.h"
#include "game/player/detection/PlayerDetector.h"

namespace bonebox {

void Player::Construct(engine::Optional<InputService> input, engine::Optional<LocationsService> locations,
                       engine::Optional<IGameplayTasksService> tasks, engine::Optional<IUIService> ui) {
  _input = input;
  _locations = locations;
  _tasks = tasks;
  _ui = ui;
}

// A controller made here and then replaced by a later match is never initialised.
std::shared_ptr<IInteractableController> Player::MakeController(IInteractable& entity) {
  std::shared_ptr<IInteractableController> chosen;
  RagdollCharacterController* character = nullptr;
  if (_input && entity.TryGetInteractive(character))
    chosen = std::make_shared<CharacterController>(*_input, _tasks, *this, *character);
  IVehicle* vehicle = nullptr;
  if (_input && entity.TryGetInteractive(vehicle)) chosen = std::make_shared<VehicleController>(*_input, *this, entity, *vehicle);
  ISkibidi* creature = nullptr;
  if (_input && entity.TryGetInteractive(creature)) chosen = std::make_shared<SkibidiController>(*_input, *this, entity, *creature);
  // A helicopter is a vehicle too: its test comes after the vehicle's, so it gets its own controller.
  IHelicopter* helicopter = nullptr;
  if (_input && entity.TryGetInteractive(helicopter)) chosen = std::make_shared<HelicopterController>(*_input, _tasks, *this, *helicopter);
  if (!chosen) chosen = std::make_shared<InteractableController>(_input, *this, entity);
  return chosen;
}

void Player::Retire() {
  if (!_controller) return;
  _controller->Dispose();
  _retired.push_back(std::move(_controller));
  _controller.reset();
}

void Player::BindInteractable(IInteractable* entity) {
  Unwatch();
  if (!entity) {
    Dispose();
    if (PlayerCamera* camera = _camera.Get()) camera->MouseLook().SetAllowed(false);
    engine::log::Info("[PLAYER] Bound to nothing");
    BindedInteractableChanged.Raise(nullptr);
    return;
  }
  Retire();
  _controller = MakeController(*entity);
  // What the player walks, drives or flies looks with the mouse; the sandbox's free camera (a
  // plain entity) keeps the cursor for its tools.
  if (PlayerCamera* camera = _camera.Get())
    camera->MouseLook().SetAllowed(!dynamic_cast<InteractableController*>(_controller.get()));
  _controller->Init();
  _last = _binded;
  _binded = entity;
  Watch(entity);
  engine::Transform* root = entity->Root();
  engine::log::Info(std::string("[PLAYER] Bound to ") + (root ? "\"" + root->gameObject().name() + "\"" : "an entity"));
  BindedInteractableChanged.Raise(entity);
  // An entity that is dead already (a driver killed before the rebind) reports at once.
  if (_watchedHealth && _watchedHealth->IsHealthEnded()) OnHealthEnded();
}

void Player::Dispose() {
  Unwatch();
  Retire();
  _binded = nullptr;
}

void Player::Watch(IInteractable* entity) {
  _watched = entity;
  _deathReported = false;
  if ((_watchedHealth = entity->GetInteractive<IHealth>()))
    _healthToken = _watchedHealth->HealthEnded.Subscribe([this](IHealth*) { OnHealthEnded(); });
  if ((_watchedObject = dynamic_cast<InteractableObject*>(entity)))
    _destroyedToken = _watchedObject->Destroyed.Subscribe([this](InteractableObject*) { OnDestroyed(); });
}

void Player::Unwatch() {
  // The entity may already be gone (its scene unloaded without a Destroy): then so are its events.
  if (_watched.Get()) {
    if (_watchedHealth) _watchedHealth->HealthEnded.Unsubscribe(_healthToken);
    if (_watchedObject) _watchedObject->Destroyed.Unsubscribe(_destroyedToken);
  }
  _watched = nullptr;
  _watchedHealth = nullptr;
  _watchedObject = nullptr;
  _healthToken = {};
  _destroyedToken = {};
}

void Player::OnHealthEnded() {
  if (_deathReported) return;
  _deathReported = true;
  engine::log::Info("[PLAYER] The controlled entity died");
  ControlledInteractableDead.Raise();
}

void Player::OnDestroyed() {
  IInteractable* gone = _binded.Get();
  IInteractable* last = _last.Get();
  BindInteractable(last && last != gone ? last : nullptr);
}

void Player::Awake() {
  _camera = gameObject().GetComponent<PlayerCamera>();
  _detector = gameObject().GetComponent<PlayerDetector>();
}

engine::Transform* Player::ViewRoot() {
  if (PlayerCamera* camera = _camera.Get(); camera && camera->CameraRoot()) return camera->CameraRoot();
  if (engine::Camera* camera = engine::Camera::main()) return &camera->transform();
  return &transform();
}

void Player::Update() {
  _retired.clear();
  if (_controller) _controller->Tick();
  // Escape closes the window on top first; only with none to close does it leave the location.
  if (_locations && !_locations->IsLoading() && engine::Input::GetKeyDown("escape") && !(_ui && _ui->HandleBackKey()))
    _locations->LoadMainMenu();
}

void Player::OnDisable() { Dispose(); }

void Player::OnDestroy() {
  Dispose();
  _retired.clear();
}

ENGINE_REGISTER_COMPONENT(Player, "bonebox.Player")

}  // namespace bonebox
