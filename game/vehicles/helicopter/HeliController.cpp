/*
 * Finds the flight parts once in Awake, then passes the current input through them each physics
 * step: engines first, then rotors, then flight forces. The parts are held as handles and tested
 * before use, so a helicopter lacking one skips that stage.
 */
#include "game/vehicles/helicopter/HeliController.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/helicopter/HeliEngine.h"
#include "game/vehicles/helicopter/HeliInputs.h"
#include "game/vehicles/helicopter/HeliRotors.h"
#include "game/vehicles/helicopter/HelicopterCharacteristics.h"

namespace bonebox::Skyvex {

void HeliController::Awake() {
  // The base call fills Rb, without which FixedUpdate never reaches HandlePhysics.
  HelicopterBaseRigidbodyController::Awake();
  _inputController = gameObject().GetComponent<InputController>();
  _helicopterCharacteristics = gameObject().GetComponent<HelicopterCharacteristics>();
  _rotorController = gameObject().GetComponentInChildren<HeliRotorController>(true);
  _engines.clear();
  for (HeliEngine* engine : gameObject().GetComponentsInChildren<HeliEngine>(true)) _engines.emplace_back(engine);
}

float HeliController::StickyThrottle() const {
  InputController* controller = _inputController.Get();
  BaseHeliInput* input = controller ? controller->CurrentInput() : nullptr;
  return input ? input->StickyThrottle() : 0.0f;
}

void HeliController::HandlePhysics() {
  // The later stages dereference the input controller unchecked and rely on this test.
  if (!_inputController.Get()) return;
  HandleEngines();
  HandleRotors();
  HandleChracteristics();
}

// Engines and rotors keep running down after the main rotor is lost.
void HeliController::HandleEngines() {
  const float throttle = StickyThrottle();
  for (auto& engine : _engines)
    if (HeliEngine* e = engine.Get()) e->UpdateEngine(throttle);
}

void HeliController::HandleRotors() {
  HeliRotorController* rotors = _rotorController.Get();
  // Without a live first engine the rotors get no update, even if other engines remain.
  if (!rotors || _engines.empty() || !_engines.front().Get()) return;
  rotors->UpdateRotors(*_inputController.Get(), _engines.front()->CurrentRPM());
}

void HeliController::HandleChracteristics() {
  HelicopterCharacteristics* characteristics = _helicopterCharacteristics.Get();
  if (!characteristics || Stopped) return;
  // Rb is non-null here because the base tests it before calling HandlePhysics.
  characteristics->HandleCharacteristics(*Rb.Get(), *_inputController.Get());
}

ENGINE_REGISTER_COMPONENT(HeliController, "bonebox.Skyvex.HeliController")

}  // namespace bonebox::Skyvex
