#pragma once
// Components that tune or push a rigid body once, when they start or are enabled: centre of
// mass, depenetration speed, solver iterations, a random scale, and launches by force.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class CenterOfMass : public engine::Component {
 public:
  void Start() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_selfRigidbody", &CenterOfMass::_selfRigidbody);
    f.Field("_centerOfMass", &CenterOfMass::_centerOfMass);
  }

 private:
  engine::Handle<engine::Rigidbody> _selfRigidbody;
  engine::Vector3 _centerOfMass{0};
};

class RigidbodyCollisionSettings : public engine::Component {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &RigidbodyCollisionSettings::_rigidbody);
    f.Field("_maxDepenetrationVelocity", &RigidbodyCollisionSettings::_maxDepenetrationVelocity);
  }

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
  float _maxDepenetrationVelocity = 0.1f;
};

class RigidbodyParametersOverrider : public engine::Component {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_targetRigidbody", &RigidbodyParametersOverrider::_targetRigidbody);
    f.Field("_solverIterationsCount", &RigidbodyParametersOverrider::_solverIterationsCount);
  }

 private:
  engine::Handle<engine::Rigidbody> _targetRigidbody;
  int _solverIterationsCount = 6;
};

// Each axis of the scale drawn on its own from the range, so props of one template differ.
class ScaleChanger : public engine::Component {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("randomScaleRange", &ScaleChanger::randomScaleRange);
  }

  engine::Vector2 randomScaleRange{1, 1};
};

// An impulse along the component's forward axis, of a strength drawn from the range.
class AddForce : public engine::Component {
 public:
  void OnEnable() override;
  void AddForceToRigidbody();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_selfRigidbody", &AddForce::_selfRigidbody);
    f.Field("_forceDirection", &AddForce::_forceDirection);
    f.Field("_forceRange", &AddForce::_forceRange);
    f.Field("_addForceOnEnable", &AddForce::_addForceOnEnable);
  }

 private:
  engine::Handle<engine::Rigidbody> _selfRigidbody;
  engine::Vector3 _forceDirection{0, 0, 1};  // kept for the templates; the forward axis is used
  engine::Vector2 _forceRange{0, 0};
  bool _addForceOnEnable = false;
};

// A launch that is as strong in slow motion as at full speed: force and torque are divided by
// the time scale. The torque only ever turns one way per axis (k is -1 or 0).
class AddForceOnEnable : public engine::Component {
 public:
  // Below this time scale the launch is skipped: dividing by it would fling the body away.
  static constexpr float kSmallestTimeScale = 1e-4f;

  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &AddForceOnEnable::_rigidbody);
    f.Field("forceMode", &AddForceOnEnable::forceMode);
    f.Field("_direction", &AddForceOnEnable::_direction);
    f.Field("_force", &AddForceOnEnable::_force);
    f.Field("_rotationForce", &AddForceOnEnable::_rotationForce);
  }

  engine::ForceMode forceMode = engine::ForceMode::Force;

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Vector3 _direction{0, 0, 1};
  float _force = 2500;
  float _rotationForce = 0;
};

class AddForceOnEnabled : public engine::Component {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_selfRigidbody", &AddForceOnEnabled::_selfRigidbody);
    f.Field("_force", &AddForceOnEnabled::_force);
  }

 private:
  engine::Handle<engine::Rigidbody> _selfRigidbody;
  float _force = 0;
};

// A steady push on a body in every physics step (the lift of a balloon, say).
class ConstantForce : public engine::Component {
 public:
  const engine::Vector3& force() const { return _force; }
  void SetForce(const engine::Vector3& force) { _force = force; }
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &ConstantForce::_rigidbody);
    f.Field("force", &ConstantForce::_force);
  }

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Vector3 _force{0};
};

}  // namespace bonebox
