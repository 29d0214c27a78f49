#include "engine/puppet/BehaviourPuppet.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::BehaviourPuppet, "engine.BehaviourPuppet")

namespace engine {

namespace {
// The muscles whose drift knocks the puppet over: the pelvis and both feet.
constexpr int kPelvis = 0;
constexpr std::array<int, 2> kFeet = {3, 6};
// A get-up whose state the animator never enters ends after this long.
constexpr float kGetUpEntryTimeout = 1.0f;
// A get-up whose feet stay off their targets this long after the clip goes down and tries again.
constexpr float kSettleTimeout = 1.5f;
constexpr float kGroundProbe = 3.0f;
}  // namespace

void BehaviourPuppet::BoostImmunity(float amount) { _immunity = std::max(_immunity, amount); }

float BehaviourPuppet::PinLoss(int muscleIndex) const {
  return muscleIndex >= 0 && muscleIndex < static_cast<int>(_pinLoss.size()) ? _pinLoss[static_cast<size_t>(muscleIndex)]
                                                                              : 0.0f;
}

void BehaviourPuppet::OnMusclesSetUp() {
  if (PuppetMaster* p = puppet()) _pinLoss.assign(static_cast<size_t>(p->muscleCount()), 0.0f);
}

void BehaviourPuppet::OnDeactivate() {
  _losing = false;
  if (PuppetMaster* p = puppet()) p->SetResting(false);
}

void BehaviourPuppet::Unpin() { LoseBalance(); }

void BehaviourPuppet::LoseBalance() {
  PuppetMaster* p = puppet();
  if (!p || _state == State::Unpinned || _losing) return;
  // Falling drops the world's pairs of the capsule and of every limb that stops ignoring the
  // others: all of them in one walk over the pairs.
  PhysicsWorld::RefilterBatch refilter(PhysicsWorld::Of(gameObject()));
  // Listeners run while the state still reads what it was (they release held items first).
  _losing = true;
  onLoseBalance.Raise();
  _losing = false;
  _state = State::Unpinned;
  _unpinnedTime = 0;
  _slack = 0;
  _resting.Reset();
  WakeUp();
  SetWeights(0, UnpinnedMuscleWeight());
  if (p->mode() == PuppetMode::Kinematic) p->SwitchToMode(PuppetMode::Active);
}

void BehaviourPuppet::SetWeights(float pin, float muscle) {
  PuppetMaster* p = puppet();
  for (int i = 0; i < p->muscleCount(); ++i) {
    Muscle& m = *p->GetMuscle(i);
    m.behaviourPinWeight = pin * (1 - PinLoss(i));
    m.behaviourMuscleWeight = muscle;
  }
}

void BehaviourPuppet::Regain(float dt, float speed) {
  for (float& loss : _pinLoss) loss = std::max(0.0f, loss - speed * dt);
}

bool BehaviourPuppet::KnockedOut(float distance, bool checkPins, float footDistance) const {
  const PuppetMaster* p = puppet();
  if (const Muscle* pelvis = p->GetMuscle(kPelvis); pelvis && !pelvis->isDisconnected) {
    if (p->PinDrift(*pelvis) > distance) return true;
    const float pin = p->pinWeight() * pelvis->pinWeightMultiplier * (1 - PinLoss(kPelvis));
    if (checkPins && pin < knockOutPinWeight) return true;
  }
  if (footDistance < 0) footDistance = distance;
  for (int foot : kFeet)
    if (const Muscle* m = p->GetMuscle(foot); m && !m->isDisconnected && p->PinDrift(*m) > footDistance) return true;
  return false;
}

void BehaviourPuppet::OnPrePhysics(float dt) {
  PuppetMaster* p = puppet();
  if (!p) return;
  _immunity = std::max(0.0f, _immunity - immunityFalloff * dt);
  if (!p->isAlive() && _state != State::Unpinned) LoseBalance();
  switch (_state) {
    case State::Puppet: StepPuppet(dt); break;
    case State::Unpinned: StepUnpinned(dt); break;
    case State::GetUp: StepGetUp(dt); break;
  }
}

void BehaviourPuppet::StepPuppet(float dt) {
  Regain(dt, regainPinSpeed);
  SetWeights(1, 1);
  if (KnockedOut(knockOutDistance, true, knockOutDistance * footKnockOutDistanceMlp)) LoseBalance();
}

float BehaviourPuppet::UnpinnedMuscleWeight() const {
  return agony ? 1.0f : unpinnedMuscleWeight * (1 - _slack);
}

void BehaviourPuppet::Relax(float dt) {
  // Muscles that still drive towards the animation keep pushing a lying limb against the ground
  // or the body under it, and a light arm chain jitters there for good; so once the trunk has
  // landed (the pelvis is still) they go slack. Not sooner: slack muscles change how it falls.
  const Muscle* pelvis = puppet()->GetMuscle(kPelvis);
  const Rigidbody* b = pelvis ? pelvis->body() : nullptr;
  const bool landed = !b || b->IsSleeping() ||
                      (glm::length(b->velocity()) < restSpeed && glm::length(b->angularVelocity()) < restAngularSpeed);
  if (_unpinnedTime < minUnpinnedTime || !landed) return;
  _slack = relaxTime > 0 ? std::min(1.0f, _slack + dt / relaxTime) : 1.0f;
}

void BehaviourPuppet::StepUnpinned(float dt) {
  PuppetMaster* p = puppet();
  _unpinnedTime += dt;
  Relax(dt);
  SetWeights(0, UnpinnedMuscleWeight());
  // Past restTimeout a body that still twitches counts as lying still: it gets up all the same
  // (one that may not get up is left to settle by itself).
  const bool mayGetUp = canGetUp && !agony && p->isAlive();
  const bool timedOut = mayGetUp && restTimeout > 0 && _unpinnedTime >= restTimeout;
  const bool still = timedOut || p->IsAtRest(restSpeed, restAngularSpeed);
  if (!still && _asleep) {
    // Pushed awake: it must come to rest all over again before its bodies are put to sleep (a
    // long rest must not put a kicked corpse back to sleep in mid-air).
    _resting.Reset();
    WakeUp();
  }
  if ((_resting.Update(still, dt) < restTime && !timedOut) || _unpinnedTime < minUnpinnedTime) return;
  if (!_asleep) FallAsleep();
  if (mayGetUp && p->mode() == PuppetMode::Active && isActive()) BeginGetUp();
}

void BehaviourPuppet::FallAsleep() {
  // The joints keep their targets so the bodies can sleep, and while they do the puppet rests
  // with the animator paused (a corpse costs nothing a frame). Without an animator to pause,
  // whatever poses the skeleton would be left showing, so the puppet keeps following it.
  PuppetMaster* p = puppet();
  _asleep = true;
  p->SetHoldDriveTargets(true);
  p->SleepBodies();
  if (Animator* a = animator()) p->SetResting(true, a);
}

void BehaviourPuppet::WakeUp() {
  PuppetMaster* p = puppet();
  _asleep = false;
  p->SetResting(false);
  p->SetHoldDriveTargets(false);
}

bool BehaviourPuppet::GroundBelow(const Vector3& from, float& height) const {
  std::array<RaycastHit, 8> hits;
  const int n = Physics::RaycastNonAlloc(from, Vector3(0, -1, 0), hits, kGroundProbe, Physics::kDefaultRaycastLayers,
                                         QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    const Collider* c = hits[static_cast<size_t>(i)].collider;
    const auto* own = c ? c->gameObject().GetComponent<MuscleCollisionBroadcaster>() : nullptr;
    if (own && own->puppet() == puppet()) continue;
    height = hits[static_cast<size_t>(i)].point.y;
    return true;
  }
  return false;
}

void BehaviourPuppet::BeginGetUp() {
  PuppetMaster* p = puppet();
  Animator* a = animator();
  const Muscle* pelvis = p->GetMuscle(kPelvis);
  if (!a || !pelvis || pelvis->isDisconnected) {
    if (!_warnedNoGetUp)
      log::Warningf("Puppet '{}' cannot get up: it needs an animator and a connected pelvis muscle", p->gameObject().name());
    _warnedNoGetUp = true;
    return;
  }
  WakeUp();  // the animator plays the get-up, the joints follow it again
  // The pelvis bone's frame as the ragdoll holds it: +Z is the chest's front, +Y towards the head.
  const Transform& body = pelvis->body()->transform();
  const Quaternion hips = body.rotation() * glm::inverse(pelvis->rotationInTarget);
  const Vector3 front = hips * Vector3(0, 0, 1);
  const Vector3 up = hips * Vector3(0, 1, 0);
  const bool faceDown = front.y < 0;
  // The clips lie with the head ahead of the root when prone, behind it when supine.
  Vector3 heading(up.x, 0, up.z);
  if (!faceDown) heading = -heading;
  Transform& root = a->transform();
  const bool level = glm::length(heading) > 1e-3f;
  Vector3 at = body.position();
  if (!faceDown && level) at += glm::normalize(heading) * getUpBackRootOffset;
  float ground = root.position().y;
  GroundBelow(at, ground);
  const Quaternion turn = level ? math::LookRotation(glm::normalize(heading)) : root.rotation();
  root.SetPositionAndRotation(Vector3(at.x, ground, at.z), turn);
  _lastGetUpState = faceDown ? getUpFrontState : getUpBackState;
  a->Play(_lastGetUpState, getUpLayer, 0);
  _state = State::GetUp;
  _getUpPin = 0;
  _getUpTime = 0;
  _settleTime = 0;
  _getUpEntered = false;
  std::fill(_pinLoss.begin(), _pinLoss.end(), 0.0f);
  _getUpMuscle = UnpinnedMuscleWeight();
  SetWeights(0, _getUpMuscle);
}

void BehaviourPuppet::StepGetUp(float dt) {
  PuppetMaster* p = puppet();
  Animator* a = animator();
  _getUpTime += dt;
  const float speed = regainPinSpeed * getUpRegainPinSpeedMlp;
  _getUpPin = std::min(1.0f, _getUpPin + speed * dt);
  Regain(dt, speed);
  SetWeights(_getUpPin, _getUpMuscle + (1 - _getUpMuscle) * _getUpPin);
  if (KnockedOut(knockOutDistance * getUpKnockOutDistanceMlp, false)) {
    LoseBalance();
    return;
  }
  bool done = true;
  if (a) {
    const bool inGetUp = a->GetCurrentAnimatorStateInfo(getUpLayer).IsName(_lastGetUpState);
    _getUpEntered = _getUpEntered || inGetUp;
    if (!_getUpEntered && _getUpTime > kGetUpEntryTimeout && !_warnedNoGetUp) {
      log::Warningf("Puppet '{}': the animator never entered \"{}\"", p->gameObject().name(), _lastGetUpState);
      _warnedNoGetUp = true;
    }
    done = _getUpEntered ? !inGetUp && !a->IsInTransition(getUpLayer) : _getUpTime > kGetUpEntryTimeout;
  }
  if (_getUpPin < 1 || !done) return;
  // The clip is over, but the feet may still be catching up with it: walking off now would take
  // them past the knock-out distance at the first steps.
  if (!KnockedOut(knockOutDistance * getUpRegainDistanceMlp, false)) {
    EndGetUp();
    return;
  }
  _settleTime += dt;
  if (_settleTime > kSettleTimeout) {
    log::Infof("Puppet '{}' did not find its feet after \"{}\": it goes down again", p->gameObject().name(), _lastGetUpState);
    LoseBalance();
  }
}

void BehaviourPuppet::EndGetUp() {
  _state = State::Puppet;
  onRegainBalance.Raise();
  PuppetMaster* p = puppet();
  if (p && p->normalMode() == PuppetNormalMode::Kinematic) p->SwitchToMode(PuppetMode::Kinematic);
}

void BehaviourPuppet::OnMuscleCollision(int muscleIndex, const Collision& collision) {
  const float impulse = glm::length(collision.impulse);
  if (impulse < collisionThreshold) return;
  OnMuscleHit(muscleIndex, impulse * unpinPerImpulse);
}

void BehaviourPuppet::OnMuscleHit(int muscleIndex, float unpin) {
  PuppetMaster* p = puppet();
  if (!p || muscleIndex < 0 || muscleIndex >= static_cast<int>(_pinLoss.size())) return;
  const float effective = std::max(0.0f, unpin - _immunity);
  if (effective <= 0) return;
  const float resistance = collisionResistance * (_state == State::GetUp ? getUpCollisionResistanceMlp : 1.0f);
  const float loss = resistance > 0 ? effective / resistance : 1.0f;
  auto add = [&](int i, float amount) {
    float& l = _pinLoss[static_cast<size_t>(i)];
    l = std::min(1.0f, l + amount);
  };
  add(muscleIndex, loss);
  const Muscle& m = *p->GetMuscle(muscleIndex);
  if (m.parentIndex >= 0) add(m.parentIndex, loss * neighbourUnpinShare);
  for (int child : m.children) add(child, loss * neighbourUnpinShare);
}

}  // namespace engine
