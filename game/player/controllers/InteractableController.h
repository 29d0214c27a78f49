#pragma once
// The controller of any entity that is neither a character nor a creature (a prop, the sandbox
// camera, a vehicle until its own controller exists). It takes what the entity offers: the stick
// moves it along the view (the camera's forward and right, pitch included, so a free camera flies
// where it looks, and at the stick's deflection), the jump action jumps it, and its own
// third-person preset becomes the view. An entity without one of these keeps the view, ignores the
// stick or the jump.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/player/controllers/IInteractableController.h"

namespace engine {
class InputAction;
}

namespace bonebox {

class InputService;
class Player;
class IMoveable;
class ILookable;
class IJumpable;
class IObserveable;

class InteractableController final : public IInteractableController {
 public:
  InteractableController(InputService* input, Player& player, IInteractable& interactable);
  ~InteractableController() override;

  void Init() override;
  void Dispose() override;
  void Tick() override;

 private:
  InputService* _input;
  Player& _player;
  engine::Handle<IInteractable> _interactable;
  IMoveable* _bindedMoveable = nullptr;
  ILookable* _bindedLookable = nullptr;
  IJumpable* _bindedJumpable = nullptr;
  IObserveable* _bindedObserveable = nullptr;
  engine::InputAction* _jump = nullptr;
  engine::SubscriptionToken _jumpToken;
  bool _live = false;
};

}  // namespace bonebox
