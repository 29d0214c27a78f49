/*
 * Declares one component that answers many small contracts out of parts held through handles.
 * Requests enter through the contract methods and go down to a part; what the parts report comes
 * back through the subscriptions and leaves as this class's own events. What is kept here is what
 * spans several calls: the two modes, the switches, the capsule and health-end flags, the tokens
 * and the waiting knock-out. A query whose part is missing answers null or false.
 */
#pragma once
// The controller on every humanoid ragdoll character (the player's and every NPC) and its facade
// to the rest of the game. It owns no mechanics beyond a few rules: it routes each request to the
// part that does the work (locomotion, handling, combat, driver seat, animator), refuses most
// actions unless the puppet is balanced, reacts to the end of health and to the puppet losing and
// regaining balance, keeps the stand and move modes with their layer weights, and aims the look
// every frame.
//
// Gated (ignored unless the balance behaviour's state is balanced): Jump, Crouch (also needs
// ground), both Grabs, Ungrab, Throw, Shot(), Hit, Punch, Kick, Drive. Never gated: Aim,
// StopShooting, Move, StopMoving, LookAt, StopDrive, KnockOut, EndHealth, ApplyCharacterSetup,
// StopInteract, Dispose. The blocked/disabled switches are stored for the UI and not consulted.
//
// The handling and combat parts are optional on a template: a character without them simply
// cannot grab or fight yet.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/math/Types.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterAppearance.h"
#include "game/characters/CharacterContracts.h"
#include "game/characters/CharacterInteraction.h"
#include "game/characters/CharacterModes.h"
#include "game/characters/CharacterPuppet.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/UserControlThirdPerson.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox {

// The subscriptions capture the address of this object, so it has to stay in one place while it is
// enabled.
class RagdollCharacterController : public engine::Component,
                                   public IInteractive<IInteractable>,
                                   public ILookable,
                                   public IHealth,
                                   public IMoveable,
                                   public ICroucheable,
                                   public IJumpable,
                                   public IGrabber,
                                   public IPuncher,
                                   public IKicker,
                                   public IDriver,
                                   public IThrower,
                                   public IShooter,
                                   public IHitter,
                                   public IAimer,
                                   public ITarget,
                                   public IMindController,
                                   public IInteractor {
 public:
  // Handed to the puppet's hit unchanged, unlike the force below.
  static constexpr float kLoseBalanceUnpin = 15000;
  // Only its product with the length of the physics step reaches the puppet, so a change of that
  // step changes the push.
  static constexpr float kLoseBalanceForce = 800;
  // Scales the direction the caller gives: length 1 makes an impulse of 10, length 2 makes 20.
  static constexpr float kKnockOutImpulse = 10;

  // Comes at the end of the reaction to the fall, not at its beginning: the hands, modes and
  // capsule have been handled by then.
  engine::Event<> LoseBalance;
  engine::Event<> RegainBalance;
  engine::Event<CharacterStandMode> StandModeChanged;

  // ---- ICharacter
  RagdollCharacterController* GetRagdollCharacterController() { return this; }
  CharacterAnimator* GetCharacterAnimator() const { return _characterAnimator.Get(); }
  // The mode last asked for, kept here and not read back from the animator; the move mode is
  // likewise not read from the locomotion.
  CharacterStandMode CurentCharacterStandMode() const { return _standMode; }
  CharacterMoveMode CurentCharacterMoveMode() const { return _moveMode; }
  bool IsBalanced() const;
  void ApplyCharacterSetup(CharacterStandMode stand, CharacterMoveMode move);

  // ---- IInteractive
  std::string_view Name() const override { return "CHARACTER"; }
  IInteractable* Interactable() const override { return _interactable; }
  void StopInteract() override;
  void Init(IInteractable* interactable) override { _interactable = interactable; }
  void Dispose() override;

  // ---- ILookable
  void LookInput(const engine::Vector3&) override {}
  // Takes a point in world space. Update calls this on each frame that has a usable look target,
  // so a point given by other code then lasts only until the next Update.
  void LookAt(const engine::Vector3& point) override;
  engine::Transform* LookTarget() const { return _lookTarget.Get(); }
  // Null ends the automatic look but does not reset it: the animator and the control state keep
  // their last values.
  void SetLookTarget(engine::Transform* target) { _lookTarget = target; }

  // ---- IHealth
  bool IsHealthEnded() const override;
  // Kills the puppet as well. The character's own reaction arrives through the health part's
  // event, so it needs the controller to be enabled and subscribed.
  void EndHealth() override;

  // ---- IMoveable
  void Move(const engine::Vector3& direction, bool local) override;
  // Gives full speed whatever Walking says; only the overload that takes a direction slows down
  // for it.
  void Move(const engine::Vector2& input) override;
  void StopMoving() override;

  // ---- ICroucheable, IJumpable
  bool CrouchBlocked() const override { return _crouchBlocked; }
  void SetCrouchBlocked(bool blocked) override { _crouchBlocked = blocked; }
  void Crouch(bool crouch) override;
  // Decides from the control state and then goes through Crouch, so the balance and ground
  // conditions hold here too.
  void SwitchCrouch() override;
  void Jump() override;

  // ---- IGrabber
  IGrabbable* CurentGrabbable() const override;
  bool HasGrabbable() const override;
  bool GrabbingBlocked() const override { return _grabbingBlocked; }
  void SetGrabbingBlocked(bool blocked) override { _grabbingBlocked = blocked; }
  void Grab() override;
  void Grab(IGrabbable* grabbable) override;
  // Ends shooting as well. To release the object whatever the balance, StopInteract and Dispose go
  // around the gate.
  void Ungrab() override;

  // ---- IPuncher, IKicker
  void Punch() override;
  bool KickBlocked() const override { return _kickBlocked; }
  void SetKickBlocked(bool blocked) override { _kickBlocked = blocked; }
  // Turned on by the end of health, together with DrivingDisabled.
  bool KickDisabled() const { return _kickDisabled; }
  void SetKickDisabled(bool disabled) { _kickDisabled = disabled; }
  void Kick();

  // ---- IDriver
  engine::Rigidbody* Driver() const { return _characterRigidbody.Get(); }
  IVehicle* CurentVehicle() const override;
  bool DrivingBlocked() const override { return _drivingBlocked; }
  void SetDrivingBlocked(bool blocked) override { _drivingBlocked = blocked; }
  bool DrivingDisabled() const { return _drivingDisabled; }
  void SetDrivingDisabled(bool disabled) { _drivingDisabled = disabled; }
  void Drive(IVehicle* vehicle) override;
  // The vehicle argument is ignored: the character leaves the one its interaction part reports as
  // current.
  void StopDrive(IVehicle* vehicle, const engine::Vector3& position) override;
  // The push may come some physics steps after the call, because it waits until the body can be
  // moved. The vehicle argument is not used.
  void KnockOut(IVehicle* vehicle, const engine::Vector3& direction);

  // ---- IThrower
  void Throw(std::function<void()> afterThrowAction) override;

  // ---- IShooter, IHitter, IAimer
  IShootable* CurentShootable() const override;
  bool ShotFromPlayer() const override;
  void SetShotFromPlayer(bool fromPlayer) override;
  void Shot() override;
  // A shot at a given point has no effect on this character; only the version without arguments
  // reaches the combat part.
  void Shot(const engine::Vector3&) override {}
  void StopShooting() override;
  IHittable* CurentHittable() const override;
  void Hit() override;
  IAimable* CurentAimable() const override;
  bool IsAiming() const override;
  void Aim(bool aim) override;

  // ---- ITarget
  engine::Transform* TargetAimRoot() const override { return _targetAimRoot.Get(); }
  engine::Transform* TargetRoot() const override { return _targetRoot.Get(); }
  // True from the start and switched off by the reaction to the end of health.
  bool Detectable() const override { return _detectable; }
  const std::vector<TargetTag>& TargetTags() const override { return _targetTags; }
  // Replaces the whole list. A reference obtained from TargetTags then shows the new tags, but
  // iterators into the old ones must not be used any more.
  void SetTargetTags(std::vector<TargetTag> tags) override { _targetTags = std::move(tags); }

  // ---- IMindController
  bool CanControllMind() const override { return _canControllMind; }
  void SetCanControllMind(bool value) override { _canControllMind = value; }
  IMindController* OtherMindController() const override { return _otherMindController; }
  // While one is set, Update aims straight at the look target instead of at the shifted point.
  void SetMindController(IMindController* controller) { _otherMindController = controller; }
  void RemoveMindController() { _otherMindController = nullptr; }

  // ---- IInteractor
  bool InteractionBlocked() const override { return _interactionBlocked; }
  void SetInteractionBlocked(bool blocked) override { _interactionBlocked = blocked; }

  // ---- outside the contract
  CharacterAppearance* GetCharacterAppearance() const { return _characterAppearance.Get(); }
  void SetCharacterAppearance(CharacterAppearance* appearance) { _characterAppearance = appearance; }
  // This and the getters below give direct access to the parts, or null where there is none. Calls
  // made on a part do not pass this class's gate, so the caller has to check IsBalanced where that
  // matters.
  CharacterPuppet* GetCharacterPuppet() const { return _characterController.Get(); }
  UserControlThirdPerson* CharacterControlls() const { return _characterControlls.Get(); }
  engine::Transform* AnimatorRoot() const { return _animatorRoot.Get(); }
  engine::PuppetMaster* PuppetRig() const { return _puppetRig.Get(); }
  engine::BehaviourPuppet* PuppetBehaviour() const { return _puppetBehaviour.Get(); }
  HealthContainer* CharacterHealth() const { return _characterHealth.Get(); }
  CharacterInteraction* GetCharacterInteraction() const { return _characterInteraction.Get(); }
  // The grabbing and fighting parts; a character assembled without them cannot grab or fight.
  // Set before the controller is enabled, as it subscribes to their events then.
  void SetCharacterHandling(ICharacterHandling* handling) { _characterHandling = handling; }
  void SetCharacterCombat(ICharacterCombat* combat) { _characterCombat = combat; }
  bool Walking() const { return _walking; }
  // Takes effect with the next Move by direction; a move already in the control state keeps its
  // length.
  void SetWalking(bool walking) { _walking = walking; }
  // Works by unpinning and pushing, while LoseBalanceImmediatly activates another behaviour of the
  // rig. Neither raises LoseBalance itself: that waits for the balance behaviour to report the
  // loss.
  void LoseBalanceByRagdoll();
  void LoseBalanceImmediatly(bool agony);
  // Written straight to the balance behaviour; without one the wish is not remembered for later.
  void ChangeCanStandUp(bool canStandup);
  // The five mode setters from here on change one mode each and leave the aim alone;
  // ApplyCharacterSetup is the way to change both and lower the aim where the mode calls for it.
  void SetStrafeMode();
  void SetDirectionalMode();
  void SetCombatMode();
  void SetRelaxMode();
  void SetConcentratedMode();
  // Touches only the two hand layers. The controller runs it from the relaxed and concentrated
  // modes, and passing on Grabbed or Ungrabbed does not run it.
  void ApplyHandsLayer();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    // The strings are the names the fields are stored under, so a member can be renamed but its
    // string has to stay for existing data to load. The modes and the blocked switches are not
    // listed and start from the defaults below.
    engine::Component::DeclareFields(f);
    f.Field("_characterAnimator", &RagdollCharacterController::_characterAnimator);
    f.Field("_eyes", &RagdollCharacterController::_eyes);
    f.Field("_animatorRoot", &RagdollCharacterController::_animatorRoot);
    f.Field("_lookTarget", &RagdollCharacterController::_lookTarget);
    // Some stored names differ from their members, as here, where the underscore is missing; keep
    // them exactly as written.
    f.Field("CharacterAppearance", &RagdollCharacterController::_characterAppearance);
    f.Field("_characterHealth", &RagdollCharacterController::_characterHealth);
    f.Field("_characterHandling", &RagdollCharacterController::_characterHandling);
    f.Field("_characterCombat", &RagdollCharacterController::_characterCombat);
    f.Field("_characterInteraction", &RagdollCharacterController::_characterInteraction);
    f.Field("_characterControlls", &RagdollCharacterController::_characterControlls);
    f.Field("_characterController", &RagdollCharacterController::_characterController);
    f.Field("_characterRigidbody", &RagdollCharacterController::_characterRigidbody);
    f.Field("_characterCollider", &RagdollCharacterController::_characterCollider);
    f.Field("_puppetRig", &RagdollCharacterController::_puppetRig);
    f.Field("_puppetBehaviour", &RagdollCharacterController::_puppetBehaviour);
    f.Field("Walking", &RagdollCharacterController::_walking);
    f.Field("TargetTags", &RagdollCharacterController::_targetTags);
    f.Field("TargetRoot", &RagdollCharacterController::_targetRoot);
    f.Field("TargetAimRoot", &RagdollCharacterController::_targetAimRoot);
  }

 private:
  // The single condition behind the gated actions; a change here reaches all of them at once.
  bool Gate() const { return IsBalanced(); }
  // The one place that writes _standMode and raises StandModeChanged, so a new stand mode should
  // go through it.
  void SetStandMode(CharacterStandMode mode, float hands, float rightHand, float upperBody);
  void ReactOnLoseBalance();
  // Resets the rig and the capsule but does not bring back the modes held before the fall.
  void ReactOnRegainBalance();
  void BringCapsuleUnderBody();
  void LayCapsuleDown();
  void StandCapsuleUp();
  void ReactOnHealthEnded();
  void Subscribe();
  void Unsubscribe();

  // Handles, because a part can be absent or go away during play: call Get() at each use, test it,
  // and do not keep the pointer.
  engine::Handle<CharacterAnimator> _characterAnimator;
  engine::Handle<engine::Transform> _eyes;
  engine::Handle<engine::Transform> _animatorRoot;
  engine::Handle<engine::Transform> _lookTarget;
  engine::Handle<CharacterAppearance> _characterAppearance;
  engine::Handle<HealthContainer> _characterHealth;
  engine::Handle<ICharacterHandling> _characterHandling;
  engine::Handle<ICharacterCombat> _characterCombat;
  engine::Handle<CharacterInteraction> _characterInteraction;
  // Holds the state that Move, Crouch, Jump and LookAt write. The similarly named
  // _characterController is the locomotion part, which is told the move mode and asked about the
  // ground.
  engine::Handle<UserControlThirdPerson> _characterControlls;
  engine::Handle<CharacterPuppet> _characterController;
  engine::Handle<engine::Rigidbody> _characterRigidbody;
  bool _capsuleLaidDown = false;  // the capsule stopped colliding while the ragdoll lies
  engine::Handle<engine::CapsuleCollider> _characterCollider;
  engine::Handle<engine::PuppetMaster> _puppetRig;
  engine::Handle<engine::BehaviourPuppet> _puppetBehaviour;
  engine::Handle<engine::Transform> _targetRoot;
  engine::Handle<engine::Transform> _targetAimRoot;
  bool _walking = false;
  bool _interactionBlocked = false;
  bool _grabbingBlocked = false;
  bool _drivingBlocked = false;
  bool _crouchBlocked = false;
  bool _kickBlocked = false;
  bool _drivingDisabled = false;
  bool _kickDisabled = false;
  bool _detectable = true;
  bool _canControllMind = false;
  bool _healthEndHandled = false;
  // This and _interactable are plain borrowed pointers that do not notice when their object goes,
  // so whoever sets one must keep the object alive or clear the pointer.
  IMindController* _otherMindController = nullptr;
  IInteractable* _interactable = nullptr;
  std::vector<TargetTag> _targetTags;
  CharacterStandMode _standMode = CharacterStandMode::FullRelax;
  CharacterMoveMode _moveMode = CharacterMoveMode::Directional;
  // Position alone tells which event a token belongs to, so tokens must not be inserted, removed
  // or sorted separately.
  std::vector<engine::SubscriptionToken> _tokens;
  // Kept so that the next KnockOut can stop a push that is still waiting.
  engine::SequenceHandle _knockOut;
};

}  // namespace bonebox
