#pragma once
// A car on raycast wheels: it takes four driving inputs (steer and throttle in [-1, 1], brake and
// handbrake in [0, 1]) and turns them, once per physics step, into the wheels' steer angles, motor
// and brake torques. The engine's torque comes from a curve over its rpm, which follows the
// driven wheels through an automatic gearbox; a negative throttle drives in reverse gear.
// Steering narrows with speed so that a full lock at speed does not flip the car at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

class Rigidbody;

// One wheel as the car drives it: its collider, the visual that follows it, and its role.
struct VehicleWheel {
  Handle<WheelCollider> collider;
  Handle<Transform> view;
  float steer = 0;  // share of the steering lock: 1 front, 0 rear, negative counter-steers
  bool drive = false;
  bool handbrake = false;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("collider", &VehicleWheel::collider);
    f.Field("view", &VehicleWheel::view);
    f.Field("steer", &VehicleWheel::steer);
    f.Field("drive", &VehicleWheel::drive);
    f.Field("handbrake", &VehicleWheel::handbrake);
  }
};

class VehicleController : public Component {
 public:
  float steerInput() const { return _steerInput; }
  float throttleInput() const { return _throttleInput; }
  float brakeInput() const { return _brakeInput; }
  float handbrakeInput() const { return _handbrakeInput; }
  // Clamped to their ranges; a value that is not a number counts as 0.
  void SetSteerInput(float value);
  void SetThrottleInput(float value);
  void SetBrakeInput(float value);
  void SetHandbrakeInput(float value);

  // Metres per second along the body's forward axis: positive forwards, negative backwards.
  float ForwardSpeed() const;
  float EngineRpm() const { return _engineRpm; }
  float MaxRpm() const { return _maxRpm; }
  // 1-based forward gear, -1 in reverse.
  int CurrentGear() const { return _reversing ? -1 : _gear + 1; }
  // Engine torque at the given rpm, from the curve's points (linear between them, held outside).
  float EngineTorque(float rpm) const;

  const std::vector<VehicleWheel>& wheels() const { return _wheels; }
  void AddWheel(const VehicleWheel& wheel) { _wheels.push_back(wheel); }
  void SetTorqueCurve(std::vector<Vector2> points) { _torqueCurve = std::move(points); }
  void SetGearRatios(std::vector<float> ratios) { _gearRatios = std::move(ratios); }
  Rigidbody* body() const;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("wheels", &VehicleController::_wheels);
    f.Field("maxSteerAngle", &VehicleController::_maxSteerAngle);
    f.Field("steerAtTopSpeed", &VehicleController::_steerAtTopSpeed);
    f.Field("topSpeed", &VehicleController::_topSpeed);
    f.Field("torqueCurve", &VehicleController::_torqueCurve);
    f.Field("gearRatios", &VehicleController::_gearRatios);
    f.Field("reverseRatio", &VehicleController::_reverseRatio);
    f.Field("finalDrive", &VehicleController::_finalDrive);
    f.Field("idleRpm", &VehicleController::_idleRpm);
    f.Field("maxRpm", &VehicleController::_maxRpm);
    f.Field("shiftUpRpm", &VehicleController::_shiftUpRpm);
    f.Field("shiftDownRpm", &VehicleController::_shiftDownRpm);
    f.Field("maxBrakeTorque", &VehicleController::_maxBrakeTorque);
    f.Field("handbrakeTorque", &VehicleController::_handbrakeTorque);
    f.Field("centerOfMass", &VehicleController::_centerOfMass);
  }

 private:
  void ChooseGear(float drivenRpm);

  std::vector<VehicleWheel> _wheels;
  float _maxSteerAngle = 35;
  float _steerAtTopSpeed = 0.35f;
  float _topSpeed = 40;
  std::vector<Vector2> _torqueCurve{{800, 160}, {3000, 260}, {4500, 280}, {6500, 200}};
  std::vector<float> _gearRatios{3.3f, 2.1f, 1.5f, 1.15f, 0.9f};
  float _reverseRatio = 3.2f;
  float _finalDrive = 3.6f;
  float _idleRpm = 800;
  float _maxRpm = 6500;
  float _shiftUpRpm = 5600;
  float _shiftDownRpm = 2400;
  float _maxBrakeTorque = 3000;
  float _handbrakeTorque = 6000;
  Vector3 _centerOfMass{0, -0.4f, 0};  // local; lowered so the car does not roll at the first turn

  float _steerInput = 0;
  float _throttleInput = 0;
  float _brakeInput = 0;
  float _handbrakeInput = 0;
  float _engineRpm = 0;
  int _gear = 0;
  bool _reversing = false;
};

}  // namespace engine
