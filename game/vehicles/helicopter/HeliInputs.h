#pragma once
// The pilot inputs of the helicopter's flight model. A source holds throttle, collective, cyclic
// and pedal, and once per frame (while enabled) refreshes them from wherever it reads them,
// clamps them and integrates the sticky throttle (idle to full in three seconds) and the sticky
// collective. The keyboard source is written from outside (the helicopter entity and its desktop
// driver); the gamepad source reads named axes. InputController enables one source of its object
// and names it the current one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

namespace bonebox::Skyvex {

class BaseHeliInput : public engine::Component {
 public:
  void Update() override { HandleInput(); }

  // One frame of input: refresh, clamp, integrate over the frame's time.
  void HandleInput();
  void HandleInput(float frameTime);

  float ThrottleInput() const { return _throttleInput; }
  void SetThrottleInput(float v) { _throttleInput = v; }
  float CollectiveInput() const { return _collectiveInput; }
  void SetCollectiveInput(float v) { _collectiveInput = v; }
  engine::Vector2 CyclicInput() const { return _cyclicInput; }
  void SetCyclicInput(const engine::Vector2& v) { _cyclicInput = v; }
  float PedalInput() const { return _pedalInput; }
  void SetPedalInput(float v) { _pedalInput = v; }
  float StickyThrottle() const { return _stickyThrottle; }
  float StickyCollective() const { return _stickyCollective; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }

 protected:
  virtual void HandleThrottle() {}
  virtual void HandlePedal() {}
  virtual void HandleCollective() {}
  virtual void HandleCyclic() {}

 private:
  engine::Vector2 _cyclicInput{0};
  float _pedalInput = 0;
  float _throttleInput = 0;
  float _collectiveInput = 0;
  float _stickyThrottle = 0;
  float _stickyCollective = 0;
};

// The five values its writers set: engine (throttle), lift (collective), turn (pedal), and tilt
// and forward (the cyclic's sideways and lengthwise parts).
class KeyboardHeliInput : public BaseHeliInput {
 public:
  float Engine() const { return _engine; }
  void SetEngine(float v) { _engine = v; }
  float Turn() const { return _turn; }
  void SetTurn(float v) { _turn = v; }
  float Forward() const { return _forward; }
  void SetForward(float v) { _forward = v; }
  float Tilt() const { return _tilt; }
  void SetTilt(float v) { _tilt = v; }
  float LiftValue() const { return _lift; }
  void SetLift(float v) { _lift = v; }

 protected:
  void HandleThrottle() override { SetThrottleInput(_engine); }
  void HandlePedal() override { SetCollectiveInput(_lift); }
  void HandleCollective() override { SetPedalInput(_turn); }
  void HandleCyclic() override { SetCyclicInput(engine::Vector2(_tilt, _forward)); }

 private:
  float _engine = 0;
  float _turn = 0;
  float _forward = 0;
  float _tilt = 0;
  float _lift = 0;
};

// Reads the gamepad axes by name; the names must be defined in the input settings.
class XboxHeliInput : public BaseHeliInput {
 protected:
  void HandleThrottle() override;
  void HandlePedal() override;
  void HandleCollective() override;
  void HandleCyclic() override;
};

enum class InputType : int32_t { PC = 0, XBOX = 1 };

class InputController : public engine::Component {
 public:
  void Awake() override;
  // Enables the chosen source alone and makes it the current one.
  void SetInputType();
  InputType Input() const { return _input; }
  void SetInput(InputType type) { _input = type; }
  BaseHeliInput* CurrentInput() const { return _currentInput.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Input", &InputController::_input);
  }

 private:
  InputType _input = InputType::PC;
  engine::Handle<XboxHeliInput> _xboxController;
  engine::Handle<KeyboardHeliInput> _pcController;
  std::vector<engine::Handle<BaseHeliInput>> _inputs;
  engine::Handle<BaseHeliInput> _currentInput;
};

}  // namespace bonebox::Skyvex
