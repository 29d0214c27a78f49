#pragma once
// The balance behaviour: keeps the puppet pinned to the animation, knocks it over when it is
// pushed too far, lets it lie until it is still, and stands it up with a get-up clip.
//
// States: 0 Puppet (balanced), 1 Unpinned, 2 GetUp.
// - Puppet: each muscle's pin is 1 − its pin loss; hits add loss ((unpin − immunity) ÷
//   collisionResistance on the muscle, neighbourUnpinShare of that on its parent and children),
//   which regains at regainPinSpeed per second; a contact with a body outside the character is
//   a hit of unpinPerImpulse per N·s of its impulse once that reaches collisionThreshold. Balance is lost when the pelvis drifts
//   from its target by more than knockOutDistance or a foot by more than knockOutDistance ×
//   footKnockOutDistanceMlp (a planted foot lags its swinging target by nearly 0.3 m in a plain
//   walk, so a sharp turn from a walk tripped the character at the pelvis's distance), when the pelvis pin (puppet pin weight ×
//   multiplier × share) falls below knockOutPinWeight, or when the puppet dies.
// - Losing balance raises onLoseBalance while the state still reads the old value, then the
//   state becomes Unpinned: pins 0, muscles at unpinnedMuscleWeight (full in agony).
// - Unpinned: once minUnpinnedTime has passed and the pelvis is still, the muscles go slack over
//   relaxTime (a lying limb driven towards the animation keeps pushing against the ground and
//   never settles). Once every body has stayed slower than restSpeed/restAngularSpeed for
//   restTime (see RestTimer; at least minUnpinnedTime must pass), the bodies are put to sleep,
//   the puppet rests with the animator paused while they sleep (PuppetCore::SetResting; a push
//   wakes it and it must come to rest all over again) and, when canGetUp and not in agony and
//   alive, the get-up begins. As a last resort, a puppet that may get up and is still not at
//   rest after restTimeout (0 = never) counts as at rest.
// - GetUp: the animated root moves under the pelvis (on the ground below it) and turns so the
//   clip's lying body matches the ragdoll; "StandUpFront" plays when the pelvis faces down,
//   "StandUpBack" when it faces up (its root getUpBackRootOffset ahead of the pelvis, towards the
//   feet, where a body sitting up stands); pins blend back at regainPinSpeed × getUpRegainPinSpeedMlp.
//   When the pins are full, the animator has left the get-up state and the pelvis and feet are
//   within knockOutDistance × getUpRegainDistanceMlp of their targets, the state returns to
//   Puppet and onRegainBalance is raised; feet that do not get there soon after the clip take it
//   down again to retry, rather than let it walk off and trip at the first step. While getting
//   up the knock-out distance is multiplied by getUpKnockOutDistanceMlp and the collision
//   resistance by getUpCollisionResistanceMlp (0 = any drift or hit knocks it over again).
// - Immunity: BoostImmunity(x) raises the immunity to at least x; it falls by immunityFalloff
//   per second and is subtracted from every hit's unpin.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/puppet/PuppetBehaviour.h"
#include "engine/puppet/RestTimer.h"

namespace engine {

class BehaviourPuppet : public PuppetBehaviour {
 public:
  enum class State { Puppet = 0, Unpinned = 1, GetUp = 2 };

  State state() const { return _state; }
  bool IsBalanced() const override { return _state == State::Puppet; }
  // Knocks the puppet over now (raising onLoseBalance first); nothing when already unpinned.
  void Unpin();

  bool canGetUp = true;
  bool agony = false;
  float knockOutDistance = 0.3f;
  float footKnockOutDistanceMlp = 1.5f;  // balanced only; the get-up judges the feet at the pelvis's distance
  float knockOutPinWeight = 0.1f;
  float collisionResistance = 10000;
  // Contacts with bodies outside the character unpin like a hit of unpinPerImpulse per N·s of
  // the contact's impulse, once it reaches collisionThreshold (N·s; lighter knocks do nothing).
  float collisionThreshold = 3;
  float unpinPerImpulse = 500;
  float neighbourUnpinShare = 0.5f;
  float regainPinSpeed = 1;
  float unpinnedMuscleWeight = 0.3f;
  float restSpeed = 0.15f;
  float restAngularSpeed = 0.6f;
  float restTime = 0.5f;
  float minUnpinnedTime = 1;
  float relaxTime = 0.25f;
  float restTimeout = 6;
  float getUpRegainPinSpeedMlp = 1;
  float getUpKnockOutDistanceMlp = 10;
  float getUpRegainDistanceMlp = 0.33f;
  float getUpCollisionResistanceMlp = 2;
  // m from the pelvis towards the feet where the back get-up's root goes (its clip lies that far
  // behind its root: one rises over the feet, which lie ahead of the hips).
  float getUpBackRootOffset = 0;
  float immunityFalloff = 2000;
  std::string getUpFrontState = "StandUpFront";
  std::string getUpBackState = "StandUpBack";
  int getUpLayer = 0;

  float immunity() const { return _immunity; }
  void BoostImmunity(float amount);
  // The animator whose skeleton the puppet follows (the get-up clips play on it).
  Animator* animator() const { return _animator.Get(); }
  void SetAnimator(Animator* animator) { _animator = animator; }
  // The get-up clip chosen last ("" before the first get-up).
  const std::string& lastGetUpState() const { return _lastGetUpState; }
  // The pin loss of a muscle (0 = fully pinned by this behaviour, 1 = unpinned).
  float PinLoss(int muscleIndex) const;

  Event<> onLoseBalance;
  Event<> onRegainBalance;

  template <class L>
  static void DeclareFields(L& f) {
    PuppetBehaviour::DeclareFields(f);
    f.Field("animator", &BehaviourPuppet::_animator);
    f.Field("canGetUp", &BehaviourPuppet::canGetUp);
    f.Field("agony", &BehaviourPuppet::agony);
    f.Field("knockOutDistance", &BehaviourPuppet::knockOutDistance);
    f.Field("footKnockOutDistanceMlp", &BehaviourPuppet::footKnockOutDistanceMlp);
    f.Field("knockOutPinWeight", &BehaviourPuppet::knockOutPinWeight);
    f.Field("collisionResistance", &BehaviourPuppet::collisionResistance);
    f.Field("collisionThreshold", &BehaviourPuppet::collisionThreshold);
    f.Field("unpinPerImpulse", &BehaviourPuppet::unpinPerImpulse);
    f.Field("neighbourUnpinShare", &BehaviourPuppet::neighbourUnpinShare);
    f.Field("regainPinSpeed", &BehaviourPuppet::regainPinSpeed);
    f.Field("unpinnedMuscleWeight", &BehaviourPuppet::unpinnedMuscleWeight);
    f.Field("restSpeed", &BehaviourPuppet::restSpeed);
    f.Field("restAngularSpeed", &BehaviourPuppet::restAngularSpeed);
    f.Field("restTime", &BehaviourPuppet::restTime);
    f.Field("minUnpinnedTime", &BehaviourPuppet::minUnpinnedTime);
    f.Field("relaxTime", &BehaviourPuppet::relaxTime);
    f.Field("restTimeout", &BehaviourPuppet::restTimeout);
    f.Field("getUpRegainPinSpeedMlp", &BehaviourPuppet::getUpRegainPinSpeedMlp);
    f.Field("getUpKnockOutDistanceMlp", &BehaviourPuppet::getUpKnockOutDistanceMlp);
    f.Field("getUpRegainDistanceMlp", &BehaviourPuppet::getUpRegainDistanceMlp);
    f.Field("getUpCollisionResistanceMlp", &BehaviourPuppet::getUpCollisionResistanceMlp);
    f.Field("getUpBackRootOffset", &BehaviourPuppet::getUpBackRootOffset);
    f.Field("immunityFalloff", &BehaviourPuppet::immunityFalloff);
    f.Field("getUpFrontState", &BehaviourPuppet::getUpFrontState);
    f.Field("getUpBackState", &BehaviourPuppet::getUpBackState);
    f.Field("getUpLayer", &BehaviourPuppet::getUpLayer);
  }

 protected:
  void OnPrePhysics(float dt) override;
  void OnMuscleHit(int muscleIndex, float unpin) override;
  void OnMusclesSetUp() override;
  void OnDeactivate() override;
  void OnMuscleCollision(int muscleIndex, const Collision& collision) override;

 private:
  void LoseBalance();
  void StepPuppet(float dt);
  void StepUnpinned(float dt);
  void StepGetUp(float dt);
  void BeginGetUp();
  void EndGetUp();
  void Regain(float dt, float speed);
  // Pelvis or a foot farther from its target than `distance`, or the pelvis pin too weak.
  // The feet at `footDistance` (below zero: at `distance`).
  bool KnockedOut(float distance, bool checkPins, float footDistance = -1) const;
  void SetWeights(float pin, float muscle);
  // The muscle weight of a lying puppet: unpinnedMuscleWeight less its slack (full in agony).
  float UnpinnedMuscleWeight() const;
  // Slackens the muscles over relaxTime once minUnpinnedTime has passed and the pelvis is still.
  void Relax(float dt);
  // Puts the lying bodies to sleep and rests the puppet; WakeUp undoes both.
  void FallAsleep();
  void WakeUp();
  // The ground height under the pelvis, skipping the puppet's own colliders.
  bool GroundBelow(const Vector3& from, float& height) const;

  Handle<Animator> _animator;
  State _state = State::Puppet;
  std::vector<float> _pinLoss;
  float _immunity = 0;
  float _unpinnedTime = 0;
  float _slack = 0;  // 0 = the unpinned muscles as set, 1 = slack
  RestTimer _resting;
  bool _asleep = false;
  float _getUpPin = 0;
  float _getUpMuscle = 0;  // the muscle weight the get-up starts from
  float _getUpTime = 0;
  float _settleTime = 0;  // s the get-up has waited for the feet after the clip
  bool _getUpEntered = false;
  bool _losing = false;
  bool _warnedNoGetUp = false;
  std::string _lastGetUpState;
};

}  // namespace engine
