/*
 * Turns life, balance and contact into what the muscle core does: its mode, its behaviour weights
 * and how much physical pose is shown. One behaviour at a time is active; it answers for balance
 * and runs before the pins, while hits and collisions go to every live behaviour in the list.
 * Muscle set-up links colliders and behaviours to the puppet before the first behaviour is
 * activated. Events that disturb the puppet call Touched(), so it is physical again before their
 * effects land.
 */
#include "engine/puppet/PuppetMaster.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::PuppetMaster, "engine.PuppetMaster")

namespace engine {

PuppetMaster::PuppetMaster() { SetKinematicWhenUntouched(true); }

// The subscriptions capture `this`, so a behaviour that outlives the puppet must not keep them.
PuppetMaster::~PuppetMaster() { UnwatchBalance(); }

// Only with the animated pose shown (MappingGoal() is 0 here) can the bodies turn kinematic
// without changing what is seen.
bool PuppetMaster::MayFollowUntouched() const { return _normalMode == PuppetNormalMode::Unmapped && IsBalanced(); }

// Unwatches first, so repeated set-ups never leave two subscriptions on one behaviour. Losing
// balance then ends untouched following at once, without waiting for the next step's check.
void PuppetMaster::WatchBalance() {
  UnwatchBalance();
  for (const Handle<PuppetBehaviour>& b : _behaviours)
    if (auto* balance = dynamic_cast<BehaviourPuppet*>(b.Get()))
      _balanceWatches.push_back({Handle<BehaviourPuppet>(balance), balance->onLoseBalance.Subscribe([this] { Touched(); })});
}

void PuppetMaster::UnwatchBalance() {
  for (BalanceWatch& w : _balanceWatches)
    if (BehaviourPuppet* b = w.behaviour.Get()) b->onLoseBalance.Unsubscribe(w.token);
  _balanceWatches.clear();
}

void PuppetMaster::SetNormalMode(PuppetNormalMode mode) {
  _normalMode = mode;
  // Unmapped is the one mode that may follow untouched, so any other makes the bodies physical
  // now.
  if (mode != PuppetNormalMode::Unmapped) Touched();
  // The mode is already stored; OnMusclesSetUp() applies Kinematic once the muscles are valid.
  if (!isValid()) return;
  if (mode == PuppetNormalMode::Kinematic && this->mode() == PuppetMode::Active && IsBalanced())
    SwitchToMode(PuppetMode::Kinematic);
}

void PuppetMaster::Kill() {
  if (_state == PuppetState::Dead) return;
  _state = PuppetState::Dead;
  Touched();
  // Kinematic bodies would keep following the animation, so a dead puppet needs Active to fall.
  // Disabled is left as it is.
  if (mode() == PuppetMode::Kinematic) SwitchToMode(PuppetMode::Active);
}

void PuppetMaster::SetBehaviours(std::vector<Handle<PuppetBehaviour>> behaviours) {
  if (PuppetBehaviour* current = _active.Get()) {
    current->_active = false;
    current->OnDeactivate();
  }
  // With no active behaviour, OnMusclesSetUp() picks the first of the new list.
  _active = nullptr;
  UnwatchBalance();
  _behaviours = std::move(behaviours);
  if (isValid()) OnMusclesSetUp();
}

PuppetBehaviour* PuppetMaster::GetBehaviour(int index) const {
  return index >= 0 && index < static_cast<int>(_behaviours.size()) ? _behaviours[static_cast<size_t>(index)].Get()
                                                                     : nullptr;
}

bool PuppetMaster::Activate(int index) {
  PuppetBehaviour* b = GetBehaviour(index);
  if (!b) {
    log::Warningf("Puppet '{}' has no behaviour at index {} ({} listed)", gameObject().name(), index, _behaviours.size());
    return false;
  }
  Activate(*b);
  return true;
}

void PuppetMaster::Activate(PuppetBehaviour& behaviour) {
  PuppetBehaviour* current = _active.Get();
  if (current == &behaviour) return;
  Touched();
  if (current) {
    current->_active = false;
    current->OnDeactivate();
  }
  // The links are set before OnActivate(), so the behaviour can already reach its puppet there.
  _active = &behaviour;
  behaviour._puppet = this;
  behaviour._active = true;
  behaviour.OnActivate();
}

bool PuppetMaster::IsBalanced() const {
  if (_state == PuppetState::Dead) return false;
  const PuppetBehaviour* b = _active.Get();
  // Without an active behaviour a living puppet counts as balanced.
  return !b || b->IsBalanced();
}

void PuppetMaster::OnMusclesSetUp() {
  for (Muscle& m : mutableMuscles())
    for (const Handle<Collider>& c : m.colliders) {
      if (!c) continue;
      auto* broadcaster = c->gameObject().GetComponent<MuscleCollisionBroadcaster>();
      // Reusing the broadcaster keeps repeated set-ups, or several colliders on one object, from
      // adding more.
      if (!broadcaster) broadcaster = c->gameObject().AddComponent<MuscleCollisionBroadcaster>();
      broadcaster->Set(this, m.index);
    }
  for (const Handle<PuppetBehaviour>& b : _behaviours)
    if (PuppetBehaviour* behaviour = b.Get()) {
      behaviour->_puppet = this;
      behaviour->OnMusclesSetUp();
    }
  WatchBalance();
  if (!_active)
    if (PuppetBehaviour* first = GetBehaviour(0)) Activate(*first);
  if (_normalMode == PuppetNormalMode::Kinematic && mode() == PuppetMode::Active && IsBalanced())
    SwitchToMode(PuppetMode::Kinematic);
}

void PuppetMaster::BeforePins(float dt) {
  if (PuppetBehaviour* b = _active.Get()) b->OnPrePhysics(dt);
  // Runs after the behaviour so death overrides its weights: a pin factor of 0 cancels the pull
  // whatever pinWeight is, while the joints keep _deadMuscleWeight.
  if (_state != PuppetState::Dead) return;
  for (Muscle& m : mutableMuscles()) {
    m.behaviourPinWeight = 0;
    m.behaviourMuscleWeight = _deadMuscleWeight;
  }
}

float PuppetMaster::MappingGoal() const {
  if (_normalMode == PuppetNormalMode::AlwaysActive) return 1;
  return IsBalanced() ? 0.0f : 1.0f;
}

void PuppetMaster::Hit(int muscleIndex, float unpin, const Vector3& impulse, const Vector3& position) {
  Muscle* m = GetMuscle(muscleIndex);
  if (!isValid() || !m) {
    log::Warningf("Puppet '{}': no muscle {} to hit", gameObject().name(), muscleIndex);
    return;
  }
  Touched();
  // Must precede the impulse, which a kinematic body would not respond to. A puppet put in
  // Kinematic mode under another normal mode stays there.
  if (mode() == PuppetMode::Kinematic && _normalMode == PuppetNormalMode::Kinematic) SwitchToMode(PuppetMode::Active);
  for (const Handle<PuppetBehaviour>& b : _behaviours)
    if (PuppetBehaviour* behaviour = b.Get()) behaviour->OnMuscleHit(muscleIndex, unpin);
  if (Rigidbody* body = m->body()) body->AddForceAtPosition(impulse, position, ForceMode::Impulse);
}

void PuppetMaster::OnMuscleCollision(int muscleIndex, const Collision& collision) {
  // Contacts for an unknown muscle are dropped silently, unlike in Hit().
  if (!isValid() || !GetMuscle(muscleIndex)) return;
  Touched();
  for (const Handle<PuppetBehaviour>& b : _behaviours)
    if (PuppetBehaviour* behaviour = b.Get()) behaviour->OnMuscleCollision(muscleIndex, collision);
}

void PuppetMaster::DisconnectMuscleRecursive(int index, MuscleDisconnectMode mode) {
  Muscle* root = GetMuscle(index);
  if (!isValid() || !root) {
    log::Warningf("Puppet '{}': no muscle {} to disconnect", gameObject().name(), index);
    return;
  }
  if (root->isDisconnected) return;
  Touched();
  switch (mode) {
    case MuscleDisconnectMode::Sever: {
      // Only the branch's root joint is cut, so the limb comes off in one piece: severing 3 with
      // child 4, whose child is 5, marks all three but keeps the joints of 4 and 5.
      CutJoint(*root);
      // Depth first through the children lists; the branch is small and this is rare.
      std::vector<int> pending{index};
      while (!pending.empty()) {
        Muscle& m = *GetMuscle(pending.back());
        pending.pop_back();
        m.isDisconnected = true;
        m.positionOffset = Vector3(0);
        if (m.body()) {
          // Untied from its targets, the limb must be dynamic and awake to fall.
          m.body()->SetIsKinematic(false);
          m.body()->WakeUp();
        }
        pending.insert(pending.end(), m.children.begin(), m.children.end());
      }
      break;
    }
  }
  // Needs the new isDisconnected flags, so it comes after the walk.
  RefreshInternalCollisions();
}

}  // namespace engine
