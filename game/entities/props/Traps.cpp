/*
 * Builds the looping motions of the traps. Each subclass takes the body's current pose as the
 * start, lays out a sequence of go, wait, return, wait, and hands it to the shared Run, which
 * replaces whatever ran before. Without a body nothing is started.
 */
#include "game/entities/props/Traps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/serialization/Registration.h"
#include "engine/tween/BodyTweens.h"

namespace bonebox {

// A body set through the handle wins over one on this object; the result can be null, so callers
// check it.
engine::Rigidbody* TrapMotion::Body() const {
  if (engine::Rigidbody* body = _rigidbody.Get()) return body;
  return GetComponent<engine::Rigidbody>();
}

void TrapMotion::Run(engine::TweenSequence sequence) {
  // Must come before the handle is overwritten below, or the old loop would go on driving the body
  // with nothing left here to stop it.
  _sequence.Kill();
  engine::Rigidbody* body = Body();
  sequence.SetLoops(-1, engine::LoopType::Restart).SetUpdate(engine::TweenUpdate::Fixed);
  if (body) sequence.SetTarget(body);
  _sequence = sequence;
}

void TrapMotion::OnDisable() { _sequence.Kill(); }

void MovingBlock::OnEnable() {
  engine::Rigidbody* body = Body();
  if (!body) return;
  _startPosition = body->position();
  // The offset becomes a world point once, so the block's own movement does not shift its goal.
  _endPosition = transform().TransformPoint(_targetPosition);
  auto sequence = engine::TweenSequence::Create();
  // The default times give a round of 1 + 0.1 + 1 + 2 = 4.1 seconds.
  sequence.Append(engine::Move(*body, _endPosition, _moveForwardDuration).SetEase(engine::Ease::Linear))
      .AppendInterval(_waitBetweenMoveBack)
      .Append(engine::Move(*body, _startPosition, _moveBackwardDuration).SetEase(engine::Ease::Linear))
      .AppendInterval(_waitBetweenMove);
  Run(std::move(sequence));
}

void RotatingAxe::OnEnable() {
  engine::Rigidbody* body = Body();
  if (!body) return;
  _startEulerAngles = engine::QuaternionToEuler(body->rotation());
  const engine::Vector3 swung = _startEulerAngles + engine::Vector3(0, 0, 90);
  auto sequence = engine::TweenSequence::Create();
  sequence.Append(engine::Rotate(*body, swung, _rotateDuration).SetEase(engine::Ease::Linear))
      .AppendInterval(_waitBetweenRotate)
      .Append(engine::Rotate(*body, _startEulerAngles, _rotateBackDuration))
      .AppendInterval(_waitAfterRotate);
  Run(std::move(sequence));
}

void RotatingHammer::OnEnable() {
  engine::Rigidbody* body = Body();
  if (!body) return;
  _startEulerAngles = engine::QuaternionToEuler(body->rotation());
  const engine::Vector3 swung = _startEulerAngles + engine::Vector3(0, 0, 180);
  auto sequence = engine::TweenSequence::Create();
  // One duration serves both swings and one wait serves both ends: by default 1 + 2 + 1 + 2 = 6
  // seconds.
  sequence.Append(engine::Rotate(*body, swung, _rotateDuration))
      .AppendInterval(_waitBetweenRotate)
      .Append(engine::Rotate(*body, _startEulerAngles, _rotateDuration))
      .AppendInterval(_waitBetweenRotate);
  Run(std::move(sequence));
}

ENGINE_REGISTER_COMPONENT(MovingBlock, "bonebox.MovingBlock")
ENGINE_REGISTER_COMPONENT(RotatingAxe, "bonebox.RotatingAxe")
ENGINE_REGISTER_COMPONENT(RotatingHammer, "bonebox.RotatingHammer")

}  // namespace bonebox
