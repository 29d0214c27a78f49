#pragma once
// Moving obstacles of the mission scenes and the prop yard: a block that slides out and back, an
// axe that swings a quarter turn and back, a hammer that swings half a turn and back. Each runs
// one endless sequence of body tweens in the physics step (kinematic moves, so the moving body
// pushes ragdolls and props), started when enabled and killed where it is when disabled: a
// re-enable starts one fresh sequence from the current pose, never a second beside the first.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSequence.h"

namespace bonebox {

// The shared part: the body, the running sequence, killing it on disable.
class TrapMotion : public engine::Component {
 public:
  bool IsRunning() const { return _sequence.IsActive(); }
  void OnDisable() override;

 protected:
  engine::Rigidbody* Body() const;
  // Kills the old sequence and keeps the new one, which loops for ever in the physics step.
  void Run(engine::TweenSequence sequence);

  engine::Handle<engine::Rigidbody> _rigidbody;

 private:
  engine::Tween _sequence;
};

class MovingBlock : public TrapMotion {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &MovingBlock::_rigidbody);
    f.Field("_moveForwardDuration", &MovingBlock::_moveForwardDuration);
    f.Field("_moveBackwardDuration", &MovingBlock::_moveBackwardDuration);
    f.Field("_maxHeight", &MovingBlock::_maxHeight);
    f.Field("_waitBetweenMove", &MovingBlock::_waitBetweenMove);
    f.Field("_waitBetweenMoveBack", &MovingBlock::_waitBetweenMoveBack);
    f.Field("_targetPosition", &MovingBlock::_targetPosition);
  }

 private:
  float _moveForwardDuration = 1;
  float _moveBackwardDuration = 1;
  float _maxHeight = 1;
  float _waitBetweenMove = 2;
  float _waitBetweenMoveBack = 0.1f;
  engine::Vector3 _targetPosition{0};  // an offset in the body's own space
  engine::Vector3 _startPosition{0};
  engine::Vector3 _endPosition{0};
};

class RotatingAxe : public TrapMotion {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &RotatingAxe::_rigidbody);
    f.Field("_rotateDuration", &RotatingAxe::_rotateDuration);
    f.Field("_rotateBackDuration", &RotatingAxe::_rotateBackDuration);
    f.Field("_waitBetweenRotate", &RotatingAxe::_waitBetweenRotate);
    f.Field("_waitAfterRotate", &RotatingAxe::_waitAfterRotate);
  }

 private:
  float _rotateDuration = 1;
  float _rotateBackDuration = 2;
  float _waitBetweenRotate = 1;
  float _waitAfterRotate = 2;
  engine::Vector3 _startEulerAngles{0};
};

class RotatingHammer : public TrapMotion {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &RotatingHammer::_rigidbody);
    f.Field("_rotateDuration", &RotatingHammer::_rotateDuration);
    f.Field("_waitBetweenRotate", &RotatingHammer::_waitBetweenRotate);
  }

 private:
  float _rotateDuration = 1;
  float _waitBetweenRotate = 2;
  engine::Vector3 _startEulerAngles{0};
};

}  // namespace bonebox
