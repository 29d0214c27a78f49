#pragma once
// The helicopter's flight controller. Once per physics step it runs the engines toward the
// sticky throttle, spins the rotors from it and, unless Stopped (the main rotor is gone), lets
// the characteristics component apply lift, cyclic, pedal and levelling forces. The rigid-body
// base takes the body on its object and calls HandlePhysics each step while it has one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox::Skyvex {

class HeliEngine;
class HeliRotorController;
class HelicopterCharacteristics;
class InputController;

class HelicopterBaseRigidbodyController : public engine::Component {
 public:
  void Awake() override { Rb = gameObject().GetComponent<engine::Rigidbody>(); }
  void FixedUpdate() override {
    if (Rb.Get()) HandlePhysics();
  }

  engine::Handle<engine::Rigidbody> Rb;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }

 protected:
  virtual void HandlePhysics() {}
};

class HeliController : public HelicopterBaseRigidbodyController {
 public:
  void Awake() override;

  // Set once, when the main rotor is torn off: from then on no flight forces are applied.
  bool Stopped = false;

  const std::vector<engine::Handle<HeliEngine>>& Engines() const { return _engines; }
  InputController* GetInputController() const { return _inputController.Get(); }

 protected:
  void HandlePhysics() override;
  virtual void HandleEngines();
  virtual void HandleChracteristics();
  virtual void HandleRotors();

 private:
  float StickyThrottle() const;

  engine::Handle<InputController> _inputController;
  std::vector<engine::Handle<HeliEngine>> _engines;
  engine::Handle<HeliRotorController> _rotorController;
  engine::Handle<HelicopterCharacteristics> _helicopterCharacteristics;
};

}  // namespace bonebox::Skyvex
