#pragma once
// A car's wheel as crashes see it: a moveable part whose float health the crash deformer and the
// car's destruction wear down. Every hit bends the wheel's visual a little about its up axis; its
// death switches it off and throws the tyre (its Wheel) off the car.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/damage/DamageableObject.h"
#include "game/vehicles/wheels/Wheel.h"

namespace bonebox {


class DamageableWheel : public Korvel::MoveableDO {
 public:
  float SteerPercent() const { return _steerPercent; }
  bool IsSteeringWheel() const;
  bool IsGrounded() const;
  float RPM() const;
  float Radius() const;
  float CurrentMaxSlip() const { return std::max(_currentForwardSlip, _currentSidewaysSlip); }
  float SuspensionPos() const { return _suspensionPos; }
  engine::WheelCollider* WheelContact() const { return _wheelContact.Get(); }

  // For wheels assembled in code, before the wheel wakes.
  void SetParts(engine::Transform* view, Wheel* wheel, float maxVisualDamageAngle) {
    _wheelView = view;
    _wheel = wheel;
    _maxVisualDamageAngle = maxVisualDamageAngle;
  }
  void SetSteerPercent(float share) { _steerPercent = share; }

  void Awake() override;
  void SetDamage(float damage) override;
  void DoDeath() override;
  void RestoreObject() override;

  template <class L>
  static void DeclareFields(L& f) {
    Korvel::MoveableDO::DeclareFields(f);
    f.Field("SteerPercent", &DamageableWheel::_steerPercent);
    f.Field("DriveWheel", &DamageableWheel::_driveWheel);
    f.Field("MaxBrakeTorque", &DamageableWheel::_maxBrakeTorque);
    f.Field("HandBrakeWheel", &DamageableWheel::_handBrakeWheel);
    f.Field("WheelView", &DamageableWheel::_wheelView);
    f.Field("WheelHub", &DamageableWheel::_wheelHub);
    f.Field("MaxVisualDamageAngle", &DamageableWheel::_maxVisualDamageAngle);
    f.Field("Wheel", &DamageableWheel::_wheel);
  }

 private:
  float _steerPercent = 0;
  bool _driveWheel = false;
  float _maxBrakeTorque = 0;
  bool _handBrakeWheel = false;
  engine::Handle<engine::Transform> _wheelView;
  engine::Handle<engine::Transform> _wheelHub;
  float _maxVisualDamageAngle = 5;
  engine::Handle<Wheel> _wheel;

  float _currentForwardSlip = 0;
  float _currentSidewaysSlip = 0;
  float _slipNormalized = 0;
  float _suspensionPos = 0;
  float _prevSuspensionPos = 0;
  std::vector<std::pair<engine::Handle<engine::Transform>, engine::Quaternion>> _viewChilds;
  engine::Handle<engine::Transform> _initialParent;
  engine::Handle<engine::WheelCollider> _wheelContact;
  engine::Vector3 _position{0};
  engine::Quaternion _rotation{1, 0, 0, 0};
  engine::Vector3 _localPosition{0};
};

}  // namespace bonebox
