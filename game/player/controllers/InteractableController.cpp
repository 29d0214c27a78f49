/*
 * Connects what an entity offers to the player's input: Init looks the capabilities up once and
 * subscribes the jump, Tick turns the stick into a world direction and hands it to the entity, and
 * Dispose ends the subscription. The capabilities are kept as plain pointers, so later uses first
 * ask the entity handle whether the entity still exists. Until Init has found an entity, Tick does
 * nothing.
 */
#include "game/player/controllers/InteractableController.h"

#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/core/services/InputService.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/player/Player.h"
#include "game/player/camera/PlayerCamera.h"

namespace bonebox {

InteractableController::InteractableController(InputService* input, Player& player, IInteractable& interactable)
    : _input(input), _player(player), _interactable(&interactable) {
  engine::log::Info("SIMPLE BINDED!");
}

InteractableController::~InteractableController() { Dispose(); }

void InteractableController::Init() {
  IInteractable* entity = _interactable.Get();
  if (!entity) return;
  _live = true;
  _bindedMoveable = entity->GetInteractive<IMoveable>();
  _bindedLookable = entity->GetInteractive<ILookable>();
  _bindedJumpable = entity->GetInteractive<IJumpable>();
  _bindedObserveable = entity->GetInteractive<IObserveable>();
  if (_bindedObserveable)
    if (PlayerCamera* camera = _player.GetPlayerCamera()) camera->SetObserveSetup(_bindedObserveable->TPPSetup());
  if (_bindedJumpable && _input && _input->InputPlayerData()) {
    _jump = &_input->InputPlayerData()->Player().Jump();
    // The callback captures this controller, so the token has to be given back before the object
    // goes; the destructor calls Dispose for that.
    _jumpToken = _jump->performed.Subscribe([this](const auto&) {
      if (_live && _bindedJumpable && _interactable.Get()) _bindedJumpable->Jump();
    });
  }
}

void InteractableController::Dispose() {
  // _jump is set only together with the subscription, so it also tells whether there is one to
  // remove, and a repeated Dispose skips this.
  if (_jump) _jump->performed.Unsubscribe(_jumpToken);
  _jump = nullptr;
  _jumpToken = {};
  _live = false;
}

void InteractableController::Tick() {
  if (!_live || !_bindedMoveable || !_interactable.Get() || !_input || !_input->InputPlayerData()) return;
  // The rendering camera sits unturned under the camera root: before the rig adopted it, the
  // root gives the same directions.
  PlayerCamera* camera = _player.GetPlayerCamera();
  engine::Camera* view = camera ? camera->Camera() : nullptr;
  engine::Transform* eye = view ? &view->transform() : _player.ViewRoot();
  if (!eye) return;
  const engine::Vector2 m = _input->InputPlayerData()->Player().Move().ReadValue<engine::Vector2>();
  // The sum is not normalised: a stick at (0, 0.5) gives half the forward vector.
  _bindedMoveable->Move(m.y * eye->forward() + m.x * eye->right(), false);
}

}  // namespace bonebox
