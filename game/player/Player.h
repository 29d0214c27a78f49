#pragma once
// The player object of a location (template "Player"): it controls one bound entity at a time
// through a controller picked for it. Binding disposes the previous controller, then tries the
// kinds in a fixed order, each match replacing the earlier one (a character, a vehicle, then a
// creature, so a character that is also a creature gets the creature's), falls back to the plain
// controller (props, the sandbox camera), initialises the choice, and only then tells the
// listeners.
//
// It watches the bound entity: when its health ends the player hears ControlledInteractableDead
// once; when the entity is destroyed the player rebinds to the entity bound before it if that one
// still lives, else to nothing, so it never holds a removed entity. A controller replaced from
// inside one of its own input handlers stays alive until the next frame, after that handler has
// returned.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/controllers/IInteractableController.h"
#include "game/player/detection/IDetectingPlayer.h"

namespace bonebox {

class IGameplayTasksService;
class InputService;
class IUIService;
class LocationsService;
class PlayerDetector;
class IHealth;
class InteractableObject;
class PlayerCamera;

class Player final : public engine::Component, public IPlayer, public IDetectingPlayer {
 public:
  engine::Transform* Root() override { return &transform(); }
  void BindInteractable(IInteractable* entity) override;
  IInteractable* BindedInteractable() const override { return _binded.Get(); }
  IInteractable* LastInteractable() const { return _last.Get(); }
  IInteractableController* CurentInteractableController() const { return _controller.get(); }
  // The same controller, held weakly: the on-screen views keep it so that no button of theirs
  // reaches a controller the player has let go.
  std::weak_ptr<IInteractableController> CurentInteractableControllerRef() const { return _controller; }
  // Forgets the bound entity and nothing else: the controller keeps running.
  void ReleaseInteractable() { _binded = nullptr; }
  // Lets the controller go and forgets the bound entity, silently.
  void Dispose();

  // The player camera on the same object, if the template carries one.
  PlayerCamera* GetPlayerCamera() const { return _camera.Get(); }
  // The detector on the same object, if the template carries one.
  PlayerDetector* GetPlayerDetector() const { return _detector.Get(); }
  // The transform whose heading turns the movement input: the player camera's root, else the main
  // camera's, else the player's own.
  engine::Transform* ViewRoot();

  void Construct(engine::Optional<InputService> input, engine::Optional<LocationsService> locations,
                 engine::Optional<IGameplayTasksService> tasks = nullptr, engine::Optional<IUIService> ui = nullptr);
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<IInteractableController> MakeController(IInteractable& entity);
  void Watch(IInteractable* entity);
  void Unwatch();
  void OnHealthEnded();
  void OnDestroyed();
  void Retire();

  InputService* _input = nullptr;
  IGameplayTasksService* _tasks = nullptr;
  engine::Handle<PlayerCamera> _camera;
  engine::Handle<PlayerDetector> _detector;
  LocationsService* _locations = nullptr;
  IUIService* _ui = nullptr;
  std::shared_ptr<IInteractableController> _controller;
  // Controllers replaced during this frame, kept until the handlers that replaced them returned.
  std::vector<std::shared_ptr<IInteractableController>> _retired;
  engine::Handle<IInteractable> _binded;
  engine::Handle<IInteractable> _last;

  engine::Handle<IInteractable> _watched;
  IHealth* _watchedHealth = nullptr;
  InteractableObject* _watchedObject = nullptr;
  engine::SubscriptionToken _healthToken;
  engine::SubscriptionToken _destroyedToken;
  bool _deathReported = false;
};

}  // namespace bonebox
