/*
 * Turns player input into calls on a taken-over creature. Button presses arrive through
 * subscriptions that Init makes and Dispose removes, while the stick is polled in Tick. Both paths
 * pass through Creature(), which yields nothing once the controller is disposed or the entity is
 * gone. Combat mode is held by the creature itself, and view and look target are changed along
 * with it.
 */
#include "game/player/controllers/SkibidiController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/characters/CharacterContracts.h"
#include "game/core/services/InputService.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/CreatureContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/player/Player.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/controllers/MindControl.h"

namespace bonebox {

// The capabilities come from casting the creature object itself, not from asking the entity. One
// it lacks is null, and the handlers check for that before use.
SkibidiController::SkibidiController(InputService& input, Player& player, IInteractable& entity, ISkibidi& skibidi)
    : _input(input),
      _player(player),
      _entity(&entity),
      _skibidi(&skibidi),
      _moveable(dynamic_cast<IMoveable*>(&skibidi)),
      _jumpable(dynamic_cast<IJumpable*>(&skibidi)),
      _shooter(dynamic_cast<IShooter*>(&skibidi)),
      _mind(dynamic_cast<IMindController*>(&skibidi)),
      _observeable(dynamic_cast<IObserveable*>(&skibidi)) {}

SkibidiController::~SkibidiController() { Dispose(); }

ISkibidi* SkibidiController::Creature() const { return _live && _entity.Get() ? _skibidi : nullptr; }

void SkibidiController::On(engine::InputAction::Notification& notification, void (SkibidiController::*handler)()) {
  // Each token is stored with the notification it came from, because Dispose needs the pair to
  // unsubscribe.
  _subscriptions.emplace_back(&notification, notification.Subscribe([this, handler](const auto&) {
    // Still reachable for the rest of a dispatch after a rebinding disposed this controller.
    if (Creature()) (this->*handler)();
  }));
}

void SkibidiController::Init() {
  if (!_entity.Get() || !_input.InputPlayerData()) return;
  _live = true;
  const PlayerActions& actions = _input.InputPlayerData()->Player();
  On(actions.Jump().performed, &SkibidiController::Jump);
  On(actions.SwitchViewMode().performed, &SkibidiController::SwitchViewMode);
  On(actions.Shot().performed, &SkibidiController::Shot);
  On(actions.Shot().canceled, &SkibidiController::StopShoting);
  On(actions.CombatMode().performed, &SkibidiController::SwitchCombatMode);
  On(actions.BreakControll().performed, &SkibidiController::BreakControll);
  ApplyView(false);
}

// The combat mode, look target and view stay as they are: the next controller sets its own.
void SkibidiController::Dispose() {
  // Makes a second call harmless, such as the destructor's after an explicit Dispose.
  if (!_live) return;
  _live = false;
  for (auto& [notification, token] : _subscriptions) notification->Unsubscribe(token);
  _subscriptions.clear();
}

void SkibidiController::ApplyView(bool aiming) {
  PlayerCamera* camera = _player.GetPlayerCamera();
  if (!camera) return;
  // The aiming view comes from the creature directly, the relaxed one from its optional observe
  // capability; without that, leaving combat keeps the current view.
  if (aiming) camera->SetObserveSetup(_skibidi->TPPAimSetup());
  else if (_observeable) camera->SetObserveSetup(_observeable->TPPSetup());
}

void SkibidiController::Tick() {
  if (!Creature() || !_moveable) return;
  const engine::Vector2 m = _input.InputPlayerData()->Player().Move().ReadValue<engine::Vector2>();
  engine::Vector3 v(m.x, 0, m.y);
  const float length = std::sqrt(v.x * v.x + v.z * v.z);
  // A stick at (0.3, 0.4) has length 0.5 and becomes (0.6, 0, 0.8), a vector of length 1. The
  // threshold keeps a centred stick from dividing by zero and passes on a zero vector instead.
  v = length > 0.00001f ? v / length : engine::Vector3(0);
  if (engine::Transform* view = _player.ViewRoot()) v = view->rotation() * v;
  _moveable->Move(v, false);
}

void SkibidiController::SetCombatMode() {
  ApplyView(true);
  _skibidi->SetCombatMode(true);
  if (PlayerCamera* camera = _player.GetPlayerCamera()) _skibidi->SetLookTarget(camera->Target());
}

void SkibidiController::SetRelaxMode() {
  ApplyView(false);
  _skibidi->SetCombatMode(false);
  _skibidi->ResetTarget();
}

void SkibidiController::SwitchCombatMode() {
  if (_skibidi->CombatMode()) SetRelaxMode();
  else SetCombatMode();
}

// Unlike a character, the first press both enters combat and fires.
void SkibidiController::Shot() {
  if (!_skibidi->CombatMode()) SetCombatMode();
  if (_shooter) _shooter->Shot();
}

// Only the firing ends here; combat mode and the aiming view stay until the mode is switched or
// control is given back.
void SkibidiController::StopShoting() {
  if (_shooter) _shooter->StopShooting();
}

void SkibidiController::Jump() {
  if (_jumpable) _jumpable->Jump();
}

void SkibidiController::BreakControll() {
  // A creature that no other mind controls keeps its mode and movement.
  if (!_mind || !_mind->OtherMindController()) return;
  if (_moveable) _moveable->StopMoving();
  SetRelaxMode();
  // This comes last because binding the player to another entity disposes this controller.
  // Movement was already stopped above, hence the null.
  GiveMindBack(_player, *_mind, nullptr);
}

}  // namespace bonebox
