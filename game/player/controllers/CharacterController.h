#pragma once
// Steers a humanoid character from the player's actions: moves relative to the player's view,
// jumps, crouches, punches, kicks, hits, grabs what the player's detector offers, throws, aims,
// shoots, falls into ragdoll on request, gets into the vehicle it offers, takes over the mind of
// the character or creature it offers and gives a taken mind back. Init takes the character off
// its NPC behaviour graph and its instant smooth turning and switches the detector on; Dispose
// gives both back.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/input/InputAction.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/player/controllers/IInteractableController.h"

namespace engine {
class Transform;
}

namespace bonebox {

class CharacterCameraPresets;
class IGameplayTasksService;
class InputService;
class RagdollCharacterController;
class Player;

class CharacterController final : public IInteractableController {
 public:
  // `tasks` may be none (a location without gameplay tasks): then driving counts nothing.
  CharacterController(InputService& input, IGameplayTasksService* tasks, Player& player, RagdollCharacterController& character);
  ~CharacterController() override;

  void Init() override;
  void Dispose() override;
  void Tick() override;

  // The character's presets, carried on its template; none when it carries none.
  static const CharacterCameraPresets* Presets(RagdollCharacterController& character);
  static const ObserveSetup* ThirdPersonView(RagdollCharacterController& character);
  static const ObserveSetup* LoseBalanceView(RagdollCharacterController& character);
  static const ObserveSetup* CombatView(RagdollCharacterController& character);
  static const ObserveSetup* FirstPersonView(RagdollCharacterController& character);
  static engine::Transform* Head(RagdollCharacterController& character);

 private:
  void On(engine::InputAction& action, void (CharacterController::*handler)());
  RagdollCharacterController* Character() const;
  void ApplyCombatMode();
  void Reset();
  void ApplyView(const ObserveSetup* view);
  bool InThirdPerson() const;
  void SwitchViewMode();

  void Crouch();
  void Jump();
  void CombatMode();
  void Kick();
  void Punch();
  void Grab();
  void Throw();
  void Shot();
  void ShotStop();
  void Hit();
  void Aim();
  void Ragdoll();
  void Drive();
  void Controll();
  void BreakControll();
  void SetNpcBehaviourEnabled(RagdollCharacterController& character, bool enabled);

  InputService& _input;
  IGameplayTasksService* _tasks;
  Player& _player;
  engine::Handle<RagdollCharacterController> _character;
  std::vector<std::pair<engine::InputAction::Notification*, engine::SubscriptionToken>> _subscriptions;
  engine::SubscriptionToken _loseBalanceToken;
  engine::SubscriptionToken _regainBalanceToken;
  bool _live = false;
  std::shared_ptr<bool> _liveToken = std::make_shared<bool>(false);
};

}  // namespace bonebox
