#pragma once
// The balance of a light-puppet character: keeps it on its feet while its muscles follow the
// animation, knocks it over when physics drags its pelvis or a foot too far from the animated pose
// (or it loses the ground, or its legs are relaxed to nothing), lets it lie, stands it up again
// with a get-up clip and kills it.
//
// Each physics step (unless dead): the pelvis speed is capped, the puppet's pin weight is kept
// under `_maxGeneralPinValue`, the ground is probed under the animator, the knock-out tests run
// (a muscle is knocked out at threshold t when its position offset, a speed in m/s, is longer
// than t × 100; the thresholds widen while getting up, as the pin weight is still low), and a
// balanced character's relaxed pin multipliers climb back at `_pinRestoreSpeed`. The current
// upper and lower multipliers are then written onto the listed muscles, the pelvis getting the
// lower one + 0.3 (at most 1) so that the hips hold the body up a little longer than the legs.
//
// Knocked over, the puppet goes limp (pin 0, muscle weight `_loseBalanceMuscleWeight`) and plays
// "FallOver"; with `_autoStandup` it then waits `_standupCooldown` s, and, once the pelvis lies
// still on the ground and `CanStandup` allows, turns the animator to the body, plays
// "StandUpBack" or "StandUpFront" and fades muscles and pins back in. The pelvis bone's frame is
// the humanoid skeleton's: +Z the belly, +Y towards the head, so the body lies on its back when the
// pelvis's front points up, and the get-up clips start with the head ahead of the animated root
// face down and behind it face up; it is balanced again when
// the get-up state (tag "StandingUp") is over and the pins are full. Dead stops everything for
// good: only SetState leaves it.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/puppet/LightPuppet.h"
#include "game/characters/lightpuppet/RagdollState.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox {

class CharacterActiveRagdoll : public engine::Component {
 public:
  static constexpr float CHECK_GROUND_OFFSET = 1;
  // The ground probe reaches this far below the animator's feet.
  static constexpr float kGroundProbeSlack = 0.35f;
  static constexpr float kLayOnGroundProbe = 1;
  static constexpr float kPelvisStillSpeed = 0.5f;
  static constexpr float kStandCheckPeriod = 1;
  static constexpr float kPelvisPinLead = 0.3f;
  static constexpr float kFallOverBlend = 0.55f;
  static constexpr float kStandUpBlend = 0.15f;
  static constexpr float kDeathMuscleDamper = 2;
  static constexpr int kPelvisMuscle = 0;
  static constexpr int kLeftFootMuscle = 3;
  static constexpr int kRightFootMuscle = 6;
  static constexpr float kOffsetScale = 100;

  engine::Event<RagdollState> StateChanged;

  // Public knobs other parts set: the stand-up waits while CanStandup is false, and the pin
  // weight never exceeds the ceiling (a balloon lowers it while it carries the character).
  bool CanStandup = true;
  float _maxGeneralPinValue = 1;

  engine::LightPuppet* ActiveRagdollBody() const { return _lightPuppet.Get(); }
  RagdollState CurrentState() const { return _currentState; }
  bool OnGround() const { return _onGround; }
  bool LayInGround() const { return _layOnGround; }
  const engine::Muscle* PelvisMuscle() const { return MuscleAt(kPelvisMuscle); }
  const engine::Muscle* LeftFootMuscle() const { return MuscleAt(kLeftFootMuscle); }
  const engine::Muscle* RightFootMuscle() const { return MuscleAt(kRightFootMuscle); }
  float CurrentUpperBodyPinWeight() const { return _currentUpperBodyPinWeight; }
  float CurrentLowerBodyPinWeight() const { return _currentLowerBodyPinWeight; }

  void LoseBalanceImmediately();
  // `immediately` changes nothing: death always blends into the "Death" pose.
  void Dead(bool immediately);
  void SetState(RagdollState state);
  // Lowers that half's current multiplier by `value`, not below 0; a negative value raises it.
  void RelaxUpperBodyMuscle(float value);
  void RelaxLowerBodyMuscle(float value);

  bool IsRagdollMoving() const;
  bool IsRagdollLayOnGround();
  bool IsRagdollTryingStandup() const { return IsSequenceRunning(_standingUp); }
  bool IsBodyLyingOnBack() const;
  bool IsPelvisKnockedOut(float threshold) const;
  bool IsLegKnockedOut(float threshold, bool isLeftLeg) const;

  // For characters fitted in code.
  struct Setup {
    engine::Animator* animator = nullptr;
    engine::LightPuppet* puppet = nullptr;
    CollidersContainer* colliders = nullptr;
    std::vector<int> upperBodyMuscles;
    std::vector<int> lowerBodyMuscles;
    float upperBodyPinWeight = 1;
    float lowerBodyPinWeight = 1;
  };
  void Configure(const Setup& setup);
  void SetAutoStandup(bool on) { _autoStandup = on; }
  void SetStandupCooldown(float seconds) { _standupCooldown = seconds; }
  void SetFadeInSpeeds(float pinPerSecond, float musclePerSecond) {
    _fadeInPinWeightSpeed = pinPerSecond;
    _fadeInMuscleWeightSpeed = musclePerSecond;
  }
  void SetPinRestoreSpeed(float perSecond) { _pinRestoreSpeed = perSecond; }
  void SetMaxPelvisVelocity(float metresPerSecond) { _maxPelvisVelocity = metresPerSecond; }
  void SetGroundLayerMask(int mask) { _groundLayerMask = mask; }
  void SetProcessFallUnbalance(bool on) { _processFallUnbalance = on; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_animator", &CharacterActiveRagdoll::_animator);
    f.Field("_lightPuppet", &CharacterActiveRagdoll::_lightPuppet);
    f.Field("_ragdollColliders", &CharacterActiveRagdoll::_ragdollColliders);
    f.Field("_fadeOutPinWeightSpeed", &CharacterActiveRagdoll::_fadeOutPinWeightSpeed);
    f.Field("_fadeOutMuscleWeightSpeed", &CharacterActiveRagdoll::_fadeOutMuscleWeightSpeed);
    f.Field("_fadeInPinWeightSpeed", &CharacterActiveRagdoll::_fadeInPinWeightSpeed);
    f.Field("_fadeInMuscleWeightSpeed", &CharacterActiveRagdoll::_fadeInMuscleWeightSpeed);
    f.Field("_knockOutDistance", &CharacterActiveRagdoll::_knockOutDistance);
    f.Field("_processFallUnbalance", &CharacterActiveRagdoll::_processFallUnbalance);
    f.Field("_loseBalanceMuscleWeight", &CharacterActiveRagdoll::_loseBalanceMuscleWeight);
    f.Field("_upperBodyMuscles", &CharacterActiveRagdoll::_upperBodyMuscles);
    f.Field("_lowerBodyMuscles", &CharacterActiveRagdoll::_lowerBodyMuscles);
    f.Field("_autoStandup", &CharacterActiveRagdoll::_autoStandup);
    f.Field("CanStandup", &CharacterActiveRagdoll::CanStandup);
    f.Field("_standupCooldown", &CharacterActiveRagdoll::_standupCooldown);
    f.Field("_groundLayerMask", &CharacterActiveRagdoll::_groundLayerMask);
    f.Field("_maxGeneralPinValue", &CharacterActiveRagdoll::_maxGeneralPinValue);
    f.Field("_upperBodyPinWeight", &CharacterActiveRagdoll::_upperBodyPinWeight);
    f.Field("_lowerBodyPinWeight", &CharacterActiveRagdoll::_lowerBodyPinWeight);
    f.Field("_pinRestoreSpeed", &CharacterActiveRagdoll::_pinRestoreSpeed);
    f.Field("_maxPelvisVelocity", &CharacterActiveRagdoll::_maxPelvisVelocity);
    f.Field("_footsUnpinValue", &CharacterActiveRagdoll::_footsUnpinValue);
    f.Field("_pelvisUnpinValue", &CharacterActiveRagdoll::_pelvisUnpinValue);
    f.Field("_standingUpMultiplier", &CharacterActiveRagdoll::_standingUpMultiplier);
    f.Field("_deathRandomBlendValue", &CharacterActiveRagdoll::_deathRandomBlendValue);
  }

 private:
  const engine::Muscle* MuscleAt(int index) const;
  engine::Rigidbody* PelvisBody() const;
  engine::Transform* PelvisTarget() const;
  bool IsMuscleKnockedOut(int index, float threshold) const;
  bool KnockedOut(float scale) const;
  void CheckGround();
  void RestoreBalance(float dt);
  void ApplyMultipliers();
  void StopSequences();
  void StopHandle(engine::SequenceHandle& handle);
  void StandUp(bool fromBack);
  engine::Sequence StandingUp();
  engine::Sequence MuscleFadeIn();
  engine::Sequence PinFadeIn();
  engine::Sequence MuscleFadeOut();

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::LightPuppet> _lightPuppet;
  engine::Handle<CollidersContainer> _ragdollColliders;
  float _fadeOutPinWeightSpeed = 1;
  float _fadeOutMuscleWeightSpeed = 1;
  float _fadeInPinWeightSpeed = 1;
  float _fadeInMuscleWeightSpeed = 1;
  float _knockOutDistance = 0;  // kept for templates; the knock-out tests use the thresholds
  bool _processFallUnbalance = true;
  float _loseBalanceMuscleWeight = 0.5f;
  std::vector<int> _upperBodyMuscles;
  std::vector<int> _lowerBodyMuscles;
  bool _autoStandup = false;
  float _standupCooldown = 2;
  int _groundLayerMask = engine::Physics::kDefaultRaycastLayers;
  float _upperBodyPinWeight = 1;
  float _lowerBodyPinWeight = 1;
  float _pinRestoreSpeed = 0.5f;
  float _maxPelvisVelocity = 20;
  float _footsUnpinValue = 0.2f;
  float _pelvisUnpinValue = 0.1f;
  float _standingUpMultiplier = 2;
  engine::Vector2 _deathRandomBlendValue{0.1f, 0.3f};

  RagdollState _currentState = RagdollState::Balanced;
  bool _onGround = true;
  bool _layOnGround = false;
  engine::SequenceHandle _pinFading, _muscleFading, _standingUp;
  engine::Vector3 _checkGroundOffset{0, CHECK_GROUND_OFFSET, 0};
  engine::RaycastHit _groundHit, _layOnGroundHit;
  // Taken when the component is enabled: a later change of the cooldown counts from the next.
  float _waitForCheckStandState = kStandCheckPeriod;
  float _standingUpCooldown = 2;
  float _currentUpperBodyPinWeight = 1, _currentLowerBodyPinWeight = 1;
  engine::Random _random;
};

}  // namespace bonebox
