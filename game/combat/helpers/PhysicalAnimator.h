#pragma once
// Kicks a rigid body with a random force along a direction and a random torque about the body's
// own axes, on demand or at random intervals, and tells listeners that it pushed: with the
// bridge below and FirearmAudio it gives a gun model a physical recoil with its sound.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

class PhysicalAnimator : public engine::Component {
 public:
  engine::Event<> Pushed;

  // Force forward × uniform[min, max] and a relative torque uniform per axis, both in the force
  // mode; then Pushed.
  void Push();
  // The custom relative force and torque as continuous forces; Pushed is not raised.
  void Pulse();
  // One auto-push sequence at most: a wait uniform in the push period, then a push, for ever.
  void StartAutoPush();
  void StopAutoPush();
  bool AutoPushing() const { return static_cast<bool>(_autopushingRoutine); }
  void SetSeed(uint32_t seed) { _random.SetSeed(seed); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &PhysicalAnimator::_rigidbody);
    f.Field("_direction", &PhysicalAnimator::_direction);
    f.Field("_forceMode", &PhysicalAnimator::_forceMode);
    f.Field("_linearForceMin", &PhysicalAnimator::_linearForceMin);
    f.Field("_linearForceMax", &PhysicalAnimator::_linearForceMax);
    f.Field("_angularForceMin", &PhysicalAnimator::_angularForceMin);
    f.Field("_angularForceMax", &PhysicalAnimator::_angularForceMax);
    f.Field("_pushPeriod", &PhysicalAnimator::_pushPeriod);
    f.Field("_customPulsePosition", &PhysicalAnimator::_customPulsePosition);
    f.Field("_customPulseRotation", &PhysicalAnimator::_customPulseRotation);
  }

 private:
  engine::Sequence AutoPush();

  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<engine::Transform> _direction;
  engine::ForceMode _forceMode = engine::ForceMode::Impulse;
  float _linearForceMin = 0;
  float _linearForceMax = 0;
  engine::Vector3 _angularForceMin{0};
  engine::Vector3 _angularForceMax{0};
  engine::Vector2 _pushPeriod{1, 2};
  engine::Vector3 _customPulsePosition{0};
  engine::Vector3 _customPulseRotation{0};
  engine::SequenceHandle _autopushingRoutine;
  engine::Random _random;
};

}  // namespace bonebox
