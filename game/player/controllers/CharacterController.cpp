#include "game/player/controllers/CharacterController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterCameraPresets.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/InputService.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/player/Player.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/controllers/MindControl.h"
#include "game/player/detection/PlayerDetector.h"

namespace bonebox {

CharacterController::CharacterController(InputService& input, IGameplayTasksService* tasks, Player& player,
                                         RagdollCharacterController& character)
    : _input(input), _tasks(tasks), _player(player), _character(&character) {}

CharacterController::~CharacterController() { Dispose(); }

RagdollCharacterController* CharacterController::Character() const { return _live ? _character.Get() : nullptr; }

void CharacterController::On(engine::InputAction& action, void (CharacterController::*handler)()) {
  _subscriptions.emplace_back(&action.performed, action.performed.Subscribe([this, handler, &action](const auto&) {
    // A handler may still be reached after a rebinding disposed this controller mid-dispatch.
    if (!_live) return;
    PlayerCamera* camera = _player.GetPlayerCamera();
    if (camera && camera->MouseLook().IsCapturingPress(action)) return;
    (this->*handler)();
  }));
}

void CharacterController::Init() {
  RagdollCharacterController* character = _character.Get();
  if (!character || !_input.InputPlayerData()) return;
  _live = true;
  *_liveToken = true;
  character->ApplyCharacterSetup(CharacterStandMode::FullRelax, CharacterMoveMode::Directional);
  PlayerCamera* camera = _player.GetPlayerCamera();
  if (camera) character->SetLookTarget(camera->Target());
  SetNpcBehaviourEnabled(*character, false);
  if (CharacterPuppet* locomotion = character->GetCharacterPuppet()) locomotion->InstantSmoothRotation = false;
  character->SetShotFromPlayer(true);
  ApplyView(ThirdPersonView(*character));
  if (PlayerDetector* detector = _player.GetPlayerDetector()) detector->Activate();
  const PlayerActions& actions = _input.InputPlayerData()->Player();
  On(actions.Crouch(), &CharacterController::Crouch);
  On(actions.Jump(), &CharacterController::Jump);
  On(actions.SwitchViewMode(), &CharacterController::SwitchViewMode);
  On(actions.CombatMode(), &CharacterController::CombatMode);
  On(actions.Kick(), &CharacterController::Kick);
  On(actions.Punch(), &CharacterController::Punch);
  On(actions.Grab(), &CharacterController::Grab);
  On(actions.Throw(), &CharacterController::Throw);
  On(actions.Drive(), &CharacterController::Drive);
  On(actions.Shot(), &CharacterController::Shot);
  engine::InputAction& shot = actions.Shot();
  _subscriptions.emplace_back(&shot.canceled, shot.canceled.Subscribe([this](const auto&) {
    if (_live) ShotStop();
  }));
  On(actions.Hit(), &CharacterController::Hit);
  On(actions.Aim(), &CharacterController::Aim);
  On(actions.Controll(), &CharacterController::Controll);
  On(actions.BreakControll(), &CharacterController::BreakControll);
  On(actions.Ragdoll(), &CharacterController::Ragdoll);
  // A fall pulls the camera back to keep the tumbling body in view; standing up brings it close.
  _loseBalanceToken = character->LoseBalance.Subscribe([this] {
    ApplyView(LoseBalanceView(*Character()));
  });
  _regainBalanceToken = character->RegainBalance.Subscribe([this] { ApplyView(ThirdPersonView(*Character())); });
}

// A character without presets (or a preset without a root) leaves the view as it is.
void CharacterController::ApplyView(const ObserveSetup* view) {
  if (!view || !view->Root.Get()) return;
  if (PlayerCamera* camera = _player.GetPlayerCamera(); camera && _live) camera->SetObserveSetup(*view);
}

const CharacterCameraPresets* CharacterController::Presets(RagdollCharacterController& character) {
  IInteractable* entity = character.Interactable();
  return entity ? entity->GetInteractive<CharacterCameraPresets>() : nullptr;
}

const ObserveSetup* CharacterController::ThirdPersonView(RagdollCharacterController& character) {
  const CharacterCameraPresets* presets = Presets(character);
  return presets ? &presets->TPPSetup() : nullptr;
}

engine::Transform* CharacterController::Head(RagdollCharacterController& character) {
  CharacterAnimator* animator = character.GetCharacterAnimator();
  engine::Animator* skeleton = animator ? animator->Animator() : nullptr;
  return skeleton ? skeleton->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
}

// The view from the eyes sits a little ahead of the head, so the head stays out of view. (The head
// is not hidden by scaling its bone: the puppet follows the animated bones, and a head scaled to
// nothing throws the character off balance.)
const ObserveSetup* CharacterController::FirstPersonView(RagdollCharacterController& character) {
  const CharacterCameraPresets* presets = Presets(character);
  return presets ? &presets->FPPSetup() : nullptr;
}

bool CharacterController::InThirdPerson() const {
  PlayerCamera* camera = _player.GetPlayerCamera();
  return !camera || camera->CurentObserveSetup().Mode == ObserveMode::TPP;
}

const ObserveSetup* CharacterController::LoseBalanceView(RagdollCharacterController& character) {
  const CharacterCameraPresets* presets = Presets(character);
  return presets ? &presets->TPPLoseBalanceCameraSetup() : nullptr;
}

void CharacterController::Dispose() {
  if (!_live) return;
  _live = false;
  *_liveToken = false;
  for (auto& [notification, token] : _subscriptions) notification->Unsubscribe(token);
  _subscriptions.clear();
  if (RagdollCharacterController* character = _character.Get()) {
    character->LoseBalance.Unsubscribe(_loseBalanceToken);
    character->RegainBalance.Unsubscribe(_regainBalanceToken);
    character->SetLookTarget(nullptr);
    SetNpcBehaviourEnabled(*character, true);
    if (CharacterPuppet* locomotion = character->GetCharacterPuppet()) locomotion->InstantSmoothRotation = true;
    character->SetShotFromPlayer(false);
    character->StopMoving();
  }
}

// The NPC behaviour graph plays on the character's entity (the factory starts it there); a
// character without one has nothing to switch.
void CharacterController::SetNpcBehaviourEnabled(RagdollCharacterController& character, bool enabled) {
  IInteractable* entity = character.Interactable();
  engine::Transform* root = entity && entity->Root() ? entity->Root() : &character.transform();
  if (auto* behaviour = root->gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true))
    behaviour->SetEnabled(enabled);
}

// The stick or keys only give a direction: any deflection asks for full speed, turned by the
// player's view so "up" walks away from the camera.
void CharacterController::Tick() {
  RagdollCharacterController* character = Character();
  if (!character) return;
  const engine::Vector2 m = _input.InputPlayerData()->Player().Move().ReadValue<engine::Vector2>();
  engine::Vector3 v(m.x, 0, m.y);
  const float length = std::sqrt(v.x * v.x + v.z * v.z);
  v = length > 0.00001f ? v / length : engine::Vector3(0);
  if (engine::Transform* view = _player.ViewRoot()) v = view->rotation() * v;
  character->Move(engine::Vector2(v.x, v.z));
}

// Only with a gun in hand: the strafing combat stance, and the combat view in third person.
void CharacterController::ApplyCombatMode() {
  RagdollCharacterController* character = Character();
  if (!character || !character->CurentShootable()) return;
  character->ApplyCharacterSetup(CharacterStandMode::Combat, CharacterMoveMode::Strafe);
  if (InThirdPerson()) ApplyView(CombatView(*character));
}

const ObserveSetup* CharacterController::CombatView(RagdollCharacterController& character) {
  const CharacterCameraPresets* presets = Presets(character);
  return presets ? &presets->TPPCombatCameraSetup() : nullptr;
}

void CharacterController::Reset() {
  RagdollCharacterController* character = Character();
  if (!character) return;
  if (InThirdPerson()) {
    ApplyView(ThirdPersonView(*character));
    character->ApplyCharacterSetup(CharacterStandMode::FullRelax, CharacterMoveMode::Directional);
  } else {
    character->ApplyCharacterSetup(CharacterStandMode::Concentrated, CharacterMoveMode::Strafe);
  }
}

void CharacterController::SwitchViewMode() {
  RagdollCharacterController* character = Character();
  if (!character->IsBalanced()) return;
  const bool combat = character->CurentCharacterStandMode() == CharacterStandMode::Combat;
  if (InThirdPerson()) {
    ApplyView(FirstPersonView(*character));
    character->ApplyCharacterSetup(combat ? CharacterStandMode::Combat : CharacterStandMode::Concentrated, CharacterMoveMode::Strafe);
  } else {
    character->Aim(false);
    ApplyView(combat ? CombatView(*character) : ThirdPersonView(*character));
    character->ApplyCharacterSetup(combat ? CharacterStandMode::Combat : CharacterStandMode::FullRelax,
                                   combat ? CharacterMoveMode::Strafe : CharacterMoveMode::Directional);
  }
}

void CharacterController::Crouch() { Character()->SwitchCrouch(); }
void CharacterController::Jump() { Character()->Jump(); }
void CharacterController::Kick() { Character()->Kick(); }
void CharacterController::Punch() { Character()->Punch(); }
void CharacterController::Hit() { Character()->Hit(); }
void CharacterController::ShotStop() { Character()->StopShooting(); }
void CharacterController::Ragdoll() { Character()->LoseBalanceByRagdoll(); }

void CharacterController::CombatMode() {
  RagdollCharacterController* character = Character();
  if (character->CurentCharacterStandMode() != CharacterStandMode::Combat) {
    ApplyCombatMode();
  } else if (InThirdPerson()) {
    character->ApplyCharacterSetup(CharacterStandMode::FullRelax, CharacterMoveMode::Directional);
    ApplyView(ThirdPersonView(*character));
  } else {
    character->ApplyCharacterSetup(CharacterStandMode::Concentrated, CharacterMoveMode::Strafe);
  }
}

// The first press with a gun in hand only raises it; the next fires.
void CharacterController::Shot() {
  RagdollCharacterController* character = Character();
  if (character->CurentCharacterStandMode() != CharacterStandMode::Combat) {
    ApplyCombatMode();
    return;
  }
  character->Shot();
}

// Aiming looks from the eyes; ending it only clears the aim and leaves the view as it is.
void CharacterController::Aim() {
  RagdollCharacterController* character = Character();
  if (!character->IsAiming()) {
    ApplyCombatMode();
    ApplyView(FirstPersonView(*character));
  }
  character->Aim(!character->IsAiming());
}

// The hands take what the detector offers, if it can be held; the stance and view reset either way.
void CharacterController::Grab() {
  PlayerDetector* detector = _player.GetPlayerDetector();
  IInteractable* nearest = detector ? detector->NearestObject() : nullptr;
  if (!nearest) return;
  Reset();
  if (IGrabbable* grabbable = nearest->GetInteractive<IGrabbable>()) Character()->Grab(grabbable);
}

// Into the vehicle the detector offers: its driver is let out, this character takes the seat and
// the player is bound to the vehicle, which disposes this controller. Every press next to an
// entity counts towards the driving task, vehicle or not.
void CharacterController::Drive() {
  RagdollCharacterController* character = Character();
  PlayerDetector* detector = _player.GetPlayerDetector();
  IInteractable* nearest = detector ? detector->NearestObject() : nullptr;
  if (!nearest || character->IsHealthEnded() || !character->IsBalanced()) return;
  if (IVehicle* vehicle = nearest->GetInteractive<IVehicle>()) {
    vehicle->OutDriver(vehicle->CurentDriver());
    character->Drive(vehicle);
    vehicle->PutDriver(character);
    _player.BindInteractable(nearest);
  }
  // This controller may be disposed by now: only its own plain members are used.
  if (_tasks) _tasks->IncreaseGameplayTaskProgressByID(TaskID::DriverLicense);
}

void CharacterController::Controll() {
  RagdollCharacterController* character = Character();
  PlayerDetector* detector = _player.GetPlayerDetector();
  IInteractable* nearest = detector ? detector->NearestObject() : nullptr;
  IInteractable* own = character->Interactable();
  if (!nearest || !own) return;
  TakeOverMind(_player, *own, *character, character, *nearest);
}

void CharacterController::BreakControll() {
  RagdollCharacterController* character = Character();
  GiveMindBack(_player, *character, character);
}

void CharacterController::Throw() {
  if (InThirdPerson()) ApplyView(ThirdPersonView(*Character()));
  // The throw ends later; by then this controller may be disposed or gone, which the shared
  // flag tells (the destructor disposes first).
  std::shared_ptr<bool> live = _liveToken;
  Character()->Throw([this, live] {
    if (*live) Reset();
  });
}

}  // namespace bonebox
