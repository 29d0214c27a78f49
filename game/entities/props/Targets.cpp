/*
 * Runs targets from enable to fall. Enabling records the start pose and subscribes to the hit
 * senders; the first hit sets the fallen flag, drops the subscriptions, tips the parts over, then
 * tells the subclass and last the listeners. The flag is not cleared here, so a fallen target that
 * is enabled again stays deaf to hits.
 */
#include "game/entities/props/Targets.h"

#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "engine/serialization/Registration.h"
#include "engine/tween/BodyTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSequence.h"

namespace bonebox {

void TargetTrap::Subscribe() {
  // Earlier subscriptions go first, so subscribing twice does not double the callbacks.
  Unsubscribe();
  if (_fallen) return;
  for (auto& handle : _hitSenders) {
    hits::HitSender* sender = handle.Get();
    // A missing sender still gets an empty token, which keeps token i matched to sender i for
    // Unsubscribe.
    _tokens.push_back(sender ? sender->Hitted.Subscribe([this](hits::IHittable*, const hits::HitData&) { FallOver(); })
                             : engine::SubscriptionToken{});
  }
}

void TargetTrap::Unsubscribe() {
  for (size_t i = 0; i < _tokens.size() && i < _hitSenders.size(); ++i)
    if (hits::HitSender* sender = _hitSenders[i].Get()) sender->Hitted.Unsubscribe(_tokens[i]);
  _tokens.clear();
}

void TargetTrap::FallOver() {
  if (_fallen) return;
  _fallen = true;
  Unsubscribe();
  // A start of (0, 90, 0) falls to (-90, 90, 0); both parts get this same goal, worked from the
  // recorded start angles.
  const engine::Vector3 fallen = _startEulerAngles - engine::Vector3(90, 0, 0);
  for (auto* part : {_targetRoot.Get(), _targetCollidersRoot.Get()})
    if (part) engine::Rotate(*part, fallen, 0.3f).SetEase(engine::Ease::Linear);
  OnFallen();
  TargetHit.Raise(this);
}

void StaticTarget::SetParts(engine::Rigidbody* body, std::vector<hits::HitSender*> senders, engine::Transform* root,
                            engine::Transform* colliders) {
  _rigidbody = body;
  _hitSenders.assign(senders.begin(), senders.end());
  _targetRoot = root;
  _targetCollidersRoot = colliders;
}

void StaticTarget::OnEnable() {
  engine::Transform& own = _rigidbody.Get() ? _rigidbody.Get()->transform() : transform();
  _startPosition = own.position();
  _startEulerAngles = engine::QuaternionToEuler(own.rotation());
  Subscribe();
}

void MovingTarget::OnEnable() {
  engine::Rigidbody* body = _rigidbody.Get();
  engine::Transform& own = body ? body->transform() : transform();
  _startPosition = own.position();
  // Worked out once, so the end stays fixed while the body moves away from its start.
  _endPosition = own.TransformPoint(_targetPosition);
  _startEulerAngles = engine::QuaternionToEuler(own.rotation());
  Subscribe();
  // Without a body the target cannot slide but can still be hit and fall.
  if (!body) return;
  _sequence.Kill();
  auto sequence = engine::TweenSequence::Create();
  // With the default times one round lasts 1 + 2 + 1 + 2 = 6 seconds.
  sequence.Append(engine::Move(*body, _endPosition, _moveForwardDuration).SetEase(engine::Ease::Linear))
      .AppendInterval(_waitBetweenMove)
      .Append(engine::Move(*body, _startPosition, _moveBackwardDuration).SetEase(engine::Ease::Linear))
      .AppendInterval(_waitBetweenMove);
  sequence.SetLoops(-1, engine::LoopType::Restart).SetUpdate(engine::TweenUpdate::Fixed);
  sequence.SetTarget(body);
  _sequence = sequence;
}

void MovingTarget::OnDisable() {
  // The base version must run too: it drops the callbacks, which hold a pointer to this object.
  TargetTrap::OnDisable();
  _sequence.Kill();
}

void MovingTarget::OnFallen() {
  // An endless sequence does not complete: the fallen target slides on.
  _sequence.Complete();
}

ENGINE_REGISTER_COMPONENT(StaticTarget, "bonebox.StaticTarget")
ENGINE_REGISTER_COMPONENT(MovingTarget, "bonebox.MovingTarget")

}  // namespace bonebox
