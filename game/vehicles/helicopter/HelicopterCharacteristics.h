#pragma once
// Turns the pilot inputs into forces on the helicopter's body, each physics step: lift along the
// body's up (the weight exactly at collective 0, full RPM and level, more with collective and to
// make up for cyclic tilt), cyclic roll and pitch with a push along the tilt, pedal yaw, and a
// levelling torque toward upright. Everything scales with the first engine's normalized RPM
// through the lift; the attitude used by the tilt push is the previous step's.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

namespace engine {
class Rigidbody;
}

namespace bonebox::Skyvex {

class HeliController;
class InputController;

class HelicopterCharacteristics : public engine::Component {
 public:
  void Awake() override;

  void HandleCharacteristics(engine::Rigidbody& rb, InputController& input);

  float ForwardDot() const { return _forwardDot; }
  float RightDot() const { return _rightDot; }
  void SetMaxLiftForce(float force) { _maxLiftForce = force; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("MaxLiftForce", &HelicopterCharacteristics::_maxLiftForce);
    f.Field("TailForce", &HelicopterCharacteristics::_tailForce);
    f.Field("CyclicForce", &HelicopterCharacteristics::_cyclicForce);
    f.Field("CyclicForceMultiplier", &HelicopterCharacteristics::_cyclicForceMultiplier);
    f.Field("AutoLevelForce", &HelicopterCharacteristics::_autoLevelForce);
    f.Field("Compensation", &HelicopterCharacteristics::_compensation);
  }

 protected:
  virtual void HandleLift(engine::Rigidbody& rb, InputController& input);
  virtual void HandleCyclic(engine::Rigidbody& rb, InputController& input);
  virtual void HandlePedals(engine::Rigidbody& rb, InputController& input);

 private:
  void UpdateAttitude(const engine::Rigidbody& rb);
  void AutoLevel(engine::Rigidbody& rb);
  float NormalizedRPM() const;

  float _maxLiftForce = 100;
  engine::Handle<HeliController> _heliControl;
  float _tailForce = 2;
  float _cyclicForce = 2;
  float _cyclicForceMultiplier = 1000;
  float _autoLevelForce = 2;
  float _compensation = 2;
  engine::Vector3 _flatForward{0};
  float _forwardDot = 0;
  engine::Vector3 _flatRight{0};
  float _rightDot = 0;
};

}  // namespace bonebox::Skyvex
