/*
 * Runs a character's balance as a state machine driven from two sides: FixedUpdate caps, probes
 * and tests the body and can knock it over, while sequences spread the get-up and the weight fades
 * over frames. LoseBalanceImmediately makes the puppet limp and may start StandingUp, which waits,
 * calls StandUp and reports Balanced once clip and pins are done. Both sides write the puppet's
 * weights, so a fall or death stops the running sequences before setting its own. The relaxable
 * multipliers are a second weight per body half, copied onto the muscles at the end of the step.
 */
#include "game/characters/lightpuppet/CharacterActiveRagdoll.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace bonebox {
namespace {

constexpr int kBaseLayer = 0;

// Moves by `step` without passing the goal: 0.95 towards 1 by 0.1 gives 1, not 1.05.
float MoveTowards(float current, float goal, float step) {
  if (current < goal) return std::min(current + step, goal);
  return std::max(current - step, goal);
}

}  // namespace

void CharacterActiveRagdoll::Configure(const Setup& setup) {
  _animator = setup.animator;
  _lightPuppet = setup.puppet;
  _ragdollColliders = setup.colliders;
  _upperBodyMuscles = setup.upperBodyMuscles;
  _lowerBodyMuscles = setup.lowerBodyMuscles;
  _upperBodyPinWeight = setup.upperBodyPinWeight;
  _lowerBodyPinWeight = setup.lowerBodyPinWeight;
  // The running multipliers take the new resting values at once, so a character configured after
  // its enable needs no restore time.
  _currentUpperBodyPinWeight = _upperBodyPinWeight;
  _currentLowerBodyPinWeight = _lowerBodyPinWeight;
}

void CharacterActiveRagdoll::OnEnable() {
  _groundHit = {};
  _layOnGroundHit = {};
  _waitForCheckStandState = kStandCheckPeriod;
  _standingUpCooldown = _standupCooldown;
  // Paired with UnignoreSelf on a fall or death; StandUp calls it again when the body gets up.
  if (CollidersContainer* colliders = _ragdollColliders.Get()) colliders->IgnoreSelf();
  _currentUpperBodyPinWeight = _upperBodyPinWeight;
  _currentLowerBodyPinWeight = _lowerBodyPinWeight;
}

void CharacterActiveRagdoll::OnDisable() {
  // A switched-off balance does nothing: no get-up or fade carries on behind it.
  StopSequences();
}

const engine::Muscle* CharacterActiveRagdoll::MuscleAt(int index) const {
  engine::LightPuppet* puppet = _lightPuppet.Get();
  return puppet ? puppet->GetMuscle(index) : nullptr;
}

engine::Rigidbody* CharacterActiveRagdoll::PelvisBody() const {
  const engine::Muscle* pelvis = MuscleAt(kPelvisMuscle);
  return pelvis ? pelvis->body() : nullptr;
}

engine::Transform* CharacterActiveRagdoll::PelvisTarget() const {
  const engine::Muscle* pelvis = MuscleAt(kPelvisMuscle);
  return pelvis ? pelvis->target.Get() : nullptr;
}

// ---- State

void CharacterActiveRagdoll::SetState(RagdollState state) {
  // Stored before the event, so listeners that read CurrentState see the new value. Weights,
  // colliders and sequences are left to the callers, and setting the same state again still raises
  // the event.
  _currentState = state;
  StateChanged.Raise(state);
}

void CharacterActiveRagdoll::StopHandle(engine::SequenceHandle& handle) {
  if (handle) StopSequence(handle);
  handle = {};
}

void CharacterActiveRagdoll::StopSequences() {
  StopHandle(_standingUp);
  StopHandle(_pinFading);
  StopHandle(_muscleFading);
}

void CharacterActiveRagdoll::LoseBalanceImmediately() {
  // A body already down or dead is left alone, so repeated knock-outs restart neither the clip nor
  // the get-up wait.
  if (_currentState == RagdollState::Unbalanced || _currentState == RagdollState::Dead) return;
  SetState(RagdollState::Unbalanced);
  // The fades must end before the weights are set below, or a get-up cut short would go on lifting
  // the pins from 0.
  StopSequences();
  if (CollidersContainer* colliders = _ragdollColliders.Get()) colliders->UnignoreSelf();
  if (engine::Animator* animator = _animator.Get()) animator->CrossFadeInFixedTime("FallOver", kFallOverBlend, kBaseLayer);
  if (engine::LightPuppet* puppet = _lightPuppet.Get()) {
    puppet->SetPinWeight(0);
    puppet->SetMuscleWeight(_loseBalanceMuscleWeight);
  }
  if (_autoStandup && gameObject().activeInHierarchy()) _standingUp = StartSequence(StandingUp());
}

void CharacterActiveRagdoll::Dead(bool /*immediately*/) {
  if (_currentState == RagdollState::Dead) return;
  // Frees `_muscleFading` for the fade-out started below; a pin fade left running would pull the
  // dead body back towards the animated pose.
  StopSequences();
  if (engine::Animator* animator = _animator.Get())
    animator->CrossFadeInFixedTime("Death", _random.Range(_deathRandomBlendValue.x, _deathRandomBlendValue.y), kBaseLayer);
  if (engine::LightPuppet* puppet = _lightPuppet.Get()) {
    puppet->SetPinWeight(0);
    if (gameObject().activeInHierarchy()) _muscleFading = StartSequence(MuscleFadeOut());
    puppet->SetMuscleDamper(kDeathMuscleDamper);
  }
  if (CollidersContainer* colliders = _ragdollColliders.Get()) colliders->UnignoreSelf();
  // Raised last, so listeners hear of the death when clip, weights and colliders are already set.
  SetState(RagdollState::Dead);
}

void CharacterActiveRagdoll::RelaxUpperBodyMuscle(float value) {
  _currentUpperBodyPinWeight = std::max(_currentUpperBodyPinWeight - value, 0.0f);
}

void CharacterActiveRagdoll::RelaxLowerBodyMuscle(float value) {
  // Hits add up until the restore catches up: 1 relaxed by 0.4 leaves 0.6, which takes 0.8 s to
  // climb back at 0.5 per second. Reaching 0 here topples the character at the next FixedUpdate;
  // the upper half at 0 does not.
  _currentLowerBodyPinWeight = std::max(_currentLowerBodyPinWeight - value, 0.0f);
}

// ---- Tests

bool CharacterActiveRagdoll::IsMuscleKnockedOut(int index, float threshold) const {
  const engine::Muscle* muscle = MuscleAt(index);
  // A missing muscle counts as holding. The default pelvis threshold of 0.1 gives a limit of 10,
  // the feet's 0.2 a limit of 20.
  return muscle && glm::length(muscle->positionOffset) > threshold * kOffsetScale;
}

bool CharacterActiveRagdoll::IsPelvisKnockedOut(float threshold) const {
  return IsMuscleKnockedOut(kPelvisMuscle, threshold);
}

bool CharacterActiveRagdoll::IsLegKnockedOut(float threshold, bool isLeftLeg) const {
  return IsMuscleKnockedOut(isLeftLeg ? kLeftFootMuscle : kRightFootMuscle, threshold);
}

bool CharacterActiveRagdoll::KnockedOut(float scale) const {
  return IsPelvisKnockedOut(_pelvisUnpinValue * scale) || IsLegKnockedOut(_footsUnpinValue * scale, true) ||
         IsLegKnockedOut(_footsUnpinValue * scale, false);
}

bool CharacterActiveRagdoll::IsRagdollMoving() const {
  engine::Rigidbody* pelvis = PelvisBody();
  return pelvis && glm::length(pelvis->velocity()) > kPelvisStillSpeed;
}

bool CharacterActiveRagdoll::IsRagdollLayOnGround() {
  engine::Transform* target = PelvisTarget();
  // The hit is kept along with the answer, because StandUp takes the floor height from it.
  _layOnGround = target && engine::Physics::Raycast(target->position(), engine::Vector3(0, -1, 0), _layOnGroundHit,
                                                    kLayOnGroundProbe, _groundLayerMask,
                                                    engine::QueryTriggerInteraction::Ignore);
  return _layOnGround;
}

bool CharacterActiveRagdoll::IsBodyLyingOnBack() const {
  engine::Transform* target = PelvisTarget();
  // A missing target, or a pelvis facing exactly sideways (dot product 0), counts as face down.
  return target && glm::dot(target->forward(), engine::Vector3(0, 1, 0)) > 0;
}

// ---- Physics step

void CharacterActiveRagdoll::CheckGround() {
  engine::Animator* animator = _animator.Get();
  // Without an animator the last answer stands, which is true to begin with.
  if (!animator) return;
  // The ray starts 1 above the feet and runs 1.35 down, so a root sunk slightly into the floor
  // still meets it from above.
  const engine::Vector3 origin = animator->transform().position() + _checkGroundOffset;
  _onGround = engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), _groundHit,
                                       _checkGroundOffset.y + kGroundProbeSlack, _groundLayerMask,
                                       engine::QueryTriggerInteraction::Ignore);
}

void CharacterActiveRagdoll::RestoreBalance(float dt) {
  const float gain = dt * _pinRestoreSpeed;
  // The test leaves alone a multiplier that a negative relax has raised above its resting value;
  // clamping would pull it down.
  if (_currentUpperBodyPinWeight < _upperBodyPinWeight)
    _currentUpperBodyPinWeight = std::clamp(_currentUpperBodyPinWeight + gain, 0.0f, _upperBodyPinWeight);
  if (_currentLowerBodyPinWeight < _lowerBodyPinWeight)
    _currentLowerBodyPinWeight = std::clamp(_currentLowerBodyPinWeight + gain, 0.0f, _lowerBodyPinWeight);
}

void CharacterActiveRagdoll::ApplyMultipliers() {
  engine::LightPuppet* puppet = _lightPuppet.Get();
  if (!puppet) return;
  for (int index : _upperBodyMuscles)
    if (engine::Muscle* muscle = puppet->GetMuscle(index)) muscle->pinWeightMultiplier = _currentUpperBodyPinWeight;
  for (int index : _lowerBodyMuscles)
    if (engine::Muscle* muscle = puppet->GetMuscle(index)) muscle->pinWeightMultiplier = _currentLowerBodyPinWeight;
  // Written after the lists, so it wins even if the pelvis is listed too: a lower multiplier of
  // 0.5 gives 0.8, and 0.9 gives 1.
  if (engine::Muscle* pelvis = puppet->GetMuscle(kPelvisMuscle))
    pelvis->pinWeightMultiplier = std::min(_currentLowerBodyPinWeight + kPelvisPinLead, 1.0f);
}

void CharacterActiveRagdoll::FixedUpdate() {
  if (_currentState == RagdollState::Dead) return;
  engine::LightPuppet* puppet = _lightPuppet.Get();
  if (engine::Rigidbody* pelvis = PelvisBody()) {
    const engine::Vector3 velocity = pelvis->velocity();
    const float speed = glm::length(velocity);
    // Scales the whole vector, so the direction is kept: 40 m/s under a cap of 20 is halved.
    if (speed > _maxPelvisVelocity) pelvis->SetVelocity(velocity * (_maxPelvisVelocity / speed));
  }
  // The ceiling is a public field that other parts write, so it is brought into 0..1 before use.
  _maxGeneralPinValue = std::clamp(_maxGeneralPinValue, 0.0f, 1.0f);
  if (puppet && puppet->pinWeight() > _maxGeneralPinValue) puppet->SetPinWeight(_maxGeneralPinValue);
  // Probed before the tests below, so a StateChanged listener that reads OnGround during a fall
  // gets this step's answer.
  CheckGround();

  if (_currentState == RagdollState::Balanced) {
    if (KnockedOut(1)) LoseBalanceImmediately();
  } else if (_currentState == RagdollState::Standing) {
    const float pin = puppet ? puppet->pinWeight() : 1;
    // With the default multiplier of 2, pin 0 triples the thresholds (pelvis limit 30), pin 0.5
    // doubles them (20) and pin 1 leaves them as they are (10).
    if (KnockedOut(_standingUpMultiplier * (1 - pin) + 1)) LoseBalanceImmediately();
  }
  if (_currentState != RagdollState::Unbalanced && _currentLowerBodyPinWeight <= 0) LoseBalanceImmediately();
  if (_processFallUnbalance && _currentState != RagdollState::Unbalanced && !_onGround) LoseBalanceImmediately();

  // Tested afresh because the checks above may have just knocked the body over; while it is down
  // or getting up nothing is restored here.
  if (_currentState == RagdollState::Balanced) RestoreBalance(engine::Time::fixedDeltaTime());
  ApplyMultipliers();
}

// ---- Getting up

engine::Sequence CharacterActiveRagdoll::StandingUp() {
  // The pelvis must be both still and over ground. The ground probe runs only once it is still,
  // and a failed check is repeated after `_waitForCheckStandState` seconds.
  co_await engine::WaitForSeconds(_standingUpCooldown);
  while (IsRagdollMoving() || !IsRagdollLayOnGround()) co_await engine::WaitForSeconds(_waitForCheckStandState);
  while (!CanStandup) co_await engine::NextFrame();
  // No wait may come between this and StandUp, which refills the multipliers: a physics step in
  // between would see Standing with legs relaxed to 0 and knock the body over again.
  SetState(RagdollState::Standing);
  StandUp(IsBodyLyingOnBack());
  for (;;) {
    engine::Animator* animator = _animator.Get();
    engine::LightPuppet* puppet = _lightPuppet.Get();
    const bool gettingUp = animator && animator->GetCurrentAnimatorStateInfo(kBaseLayer).IsTag("StandingUp");
    // Both conditions are needed: after a fall the pins start at 0, which holds the loop while the
    // cross-fade has yet to make the get-up state current.
    if (!gettingUp && (!puppet || puppet->pinWeight() >= 1)) break;
    co_await engine::NextFrame();
  }
  SetState(RagdollState::Balanced);
  _standingUp = {};
}

void CharacterActiveRagdoll::StandUp(bool fromBack) {
  if (CollidersContainer* colliders = _ragdollColliders.Get()) colliders->IgnoreSelf();
  engine::Animator* animator = _animator.Get();
  engine::Transform* pelvis = PelvisTarget();
  if (animator && pelvis) {
    engine::Transform& body = animator->transform();
    // Position and facing are both worked out before the body moves, as moving the animator could
    // carry the pelvis target along.
    engine::Vector3 at = pelvis->position();
    at.y = _layOnGroundHit.point.y;
    // The get-up clips lie with the head ahead of the root face down, behind it face up.
    engine::Vector3 facing = fromBack ? -pelvis->up() : pelvis->up();
    facing.y = 0;  // upright: the yaw alone
    body.SetPosition(at);
    // A pelvis pointing straight up or down leaves no yaw once y is cleared, and normalizing a
    // zero vector would give no valid direction, so the old rotation stays.
    if (glm::length(facing) > 0.00001f) body.SetRotation(engine::math::LookRotation(glm::normalize(facing)));
  }
  _currentUpperBodyPinWeight = _upperBodyPinWeight;
  _currentLowerBodyPinWeight = _lowerBodyPinWeight;
  if (animator) {
    animator->CrossFade(fromBack ? "StandUpBack" : "StandUpFront", kStandUpBlend, kBaseLayer);
    animator->SetBool("Lying", false);
  }
  _muscleFading = StartSequence(MuscleFadeIn());
  _pinFading = StartSequence(PinFadeIn());
}

engine::Sequence CharacterActiveRagdoll::MuscleFadeIn() {
  co_await engine::NextFrame();
  // The fade begins at 0, not at the limp weight held while lying; at speed 1 it lasts a second.
  if (engine::LightPuppet* puppet = _lightPuppet.Get()) puppet->SetMuscleWeight(0);
  for (engine::LightPuppet* puppet = _lightPuppet.Get(); puppet && puppet->muscleWeight() < 1;
       puppet = _lightPuppet.Get()) {
    puppet->SetMuscleWeight(MoveTowards(puppet->muscleWeight(), 1, engine::Time::deltaTime() * _fadeInMuscleWeightSpeed));
    co_await engine::NextFrame();
  }
  _muscleFading = {};
}

engine::Sequence CharacterActiveRagdoll::PinFadeIn() {
  co_await engine::NextFrame();
  if (engine::LightPuppet* puppet = _lightPuppet.Get()) puppet->SetPinWeight(0);
  // Towards full pins, but stopping at the ceiling (FixedUpdate holds it there).
  for (engine::LightPuppet* puppet = _lightPuppet.Get(); puppet && puppet->pinWeight() < _maxGeneralPinValue;
       puppet = _lightPuppet.Get()) {
    puppet->SetPinWeight(MoveTowards(puppet->pinWeight(), 1, engine::Time::deltaTime() * _fadeInPinWeightSpeed));
    co_await engine::NextFrame();
  }
  _pinFading = {};
}

engine::Sequence CharacterActiveRagdoll::MuscleFadeOut() {
  co_await engine::NextFrame();
  // Starts from the weight the body had at death, so one already limp at 0.5 is slack after half a
  // second at speed 1. The puppet is fetched anew after each wait, and the loop ends if there is
  // none.
  for (engine::LightPuppet* puppet = _lightPuppet.Get(); puppet && puppet->muscleWeight() > 0;
       puppet = _lightPuppet.Get()) {
    puppet->SetMuscleWeight(MoveTowards(puppet->muscleWeight(), 0, engine::Time::deltaTime() * _fadeOutMuscleWeightSpeed));
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_COMPONENT(CharacterActiveRagdoll, "bonebox.CharacterActiveRagdoll")

}  // namespace bonebox
