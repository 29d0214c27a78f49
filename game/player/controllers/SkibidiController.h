#pragma once
// Steers a creature the player took over: it walks relative to the view at full speed for any
// deflection, jumps, shoots (the first press also enters combat), switches between the relaxed
// view and the aiming view in which its head follows the player's look target, and gives the mind
// back to the entity that took it over. The view switch does nothing for a creature.
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/input/InputAction.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/player/controllers/IInteractableController.h"

namespace bonebox {

class InputService;
class Player;
class ISkibidi;
class IMoveable;
class IJumpable;
class IShooter;
class IMindController;
class IObserveable;

class SkibidiController final : public IInteractableController {
 public:
  SkibidiController(InputService& input, Player& player, IInteractable& entity, ISkibidi& skibidi);
  ~SkibidiController() override;

  void Init() override;
  void Dispose() override;
  void Tick() override;

 private:
  void On(engine::InputAction::Notification& notification, void (SkibidiController::*handler)());
  ISkibidi* Creature() const;
  void SetCombatMode();
  void SetRelaxMode();
  void ApplyView(bool aiming);

  void Jump();
  void SwitchViewMode() {}
  void Shot();
  void StopShoting();
  void SwitchCombatMode();
  void BreakControll();

  InputService& _input;
  Player& _player;
  engine::Handle<IInteractable> _entity;
  ISkibidi* _skibidi;
  IMoveable* _moveable;
  IJumpable* _jumpable;
  IShooter* _shooter;
  IMindController* _mind;
  IObserveable* _observeable;
  std::vector<std::pair<engine::InputAction::Notification*, engine::SubscriptionToken>> _subscriptions;
  bool _live = false;
};

}  // namespace bonebox
