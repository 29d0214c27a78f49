#pragma once
// Shooting targets of the mission scenes: a board that falls over backwards (a quarter turn about
// its own x axis in 0.3 s) on its first hit and reports it once. A static target stands where it
// was placed; a moving target slides out to an offset and back for ever, and keeps sliding once
// it has fallen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/characters/hits/HitSender.h"

namespace bonebox {

class TargetTrap : public engine::Component {
 public:
  engine::Event<TargetTrap*> TargetHit;

  void OnDisable() override { Unsubscribe(); }

 protected:
  // Listens to every hit sender; the first hit of any of them fells the target.
  void Subscribe();
  void Unsubscribe();
  void FallOver();
  virtual void OnFallen() {}

  engine::Handle<engine::Rigidbody> _rigidbody;
  std::vector<engine::Handle<hits::HitSender>> _hitSenders;
  engine::Handle<engine::Transform> _targetRoot;
  engine::Handle<engine::Transform> _targetCollidersRoot;
  engine::Vector3 _startLocalPosition{0};  // authored, not read
  engine::Vector3 _startEulerAngles{0};
  engine::Vector3 _startPosition{0};
  engine::Vector3 _endPosition{0};

 private:
  std::vector<engine::SubscriptionToken> _tokens;
  bool _fallen = false;
};

class StaticTarget : public TargetTrap {
 public:
  void OnEnable() override;
  // For targets assembled in code, before the target is enabled.
  void SetParts(engine::Rigidbody* body, std::vector<hits::HitSender*> senders, engine::Transform* root,
                engine::Transform* colliders);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &StaticTarget::_rigidbody);
    f.Field("_hitSenders", &StaticTarget::_hitSenders);
    f.Field("_targetRoot", &StaticTarget::_targetRoot);
    f.Field("_targetCollidersRoot", &StaticTarget::_targetCollidersRoot);
    f.Field("_startLocalPosition", &StaticTarget::_startLocalPosition);
  }
};

class MovingTarget : public TargetTrap {
 public:
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &MovingTarget::_rigidbody);
    f.Field("_hitSenders", &MovingTarget::_hitSenders);
    f.Field("_targetRoot", &MovingTarget::_targetRoot);
    f.Field("_targetCollidersRoot", &MovingTarget::_targetCollidersRoot);
    f.Field("_moveForwardDuration", &MovingTarget::_moveForwardDuration);
    f.Field("_moveBackwardDuration", &MovingTarget::_moveBackwardDuration);
    f.Field("_waitBetweenMove", &MovingTarget::_waitBetweenMove);
    f.Field("_targetPosition", &MovingTarget::_targetPosition);
    f.Field("_startLocalPosition", &MovingTarget::_startLocalPosition);
  }

 protected:
  void OnFallen() override;

 private:
  float _moveForwardDuration = 1;
  float _moveBackwardDuration = 1;
  float _waitBetweenMove = 2;
  engine::Vector3 _targetPosition{0};  // an offset in the body's own space
  engine::Tween _sequence;
};

}  // namespace bonebox
