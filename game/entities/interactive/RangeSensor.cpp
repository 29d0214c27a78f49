/*
 * Turns repeated sphere overlaps into events for rigid bodies that came or went. A sequence
 * started on enable waits one period and calls Sweep, which fills the collider buffer, adds and
 * reports new bodies, then drops and reports those the buffer no longer shows. The detected list
 * carries over between sweeps and is what new results are compared with.
 */
#include "game/entities/interactive/RangeSensor.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void RangeSensor::OnEnable() {
  // At least one slot is made: a _bufferSize of 0 or -3 gives a buffer of 1.
  _collidersBuffer.assign(static_cast<size_t>(std::max(_bufferSize, 1)), nullptr);
  _sensing = StartSequence(Sensing());
}

void RangeSensor::OnDisable() {
  StopSequence(_sensing);
  _sensing = {};
}

engine::Sequence RangeSensor::Sensing() {
  for (;;) {
    co_await engine::WaitForSeconds(_sensePeriod);
    Sweep();
  }
}

bool RangeSensor::FoundThisSweep(const engine::Rigidbody* body, int found) const {
  // Slots from found onward may still hold colliders of earlier sweeps, so they are not read.
  for (int i = 0; i < found; ++i)
    if (_collidersBuffer[static_cast<size_t>(i)]->attachedRigidbody() == body) return true;
  return false;
}

void RangeSensor::Sweep() {
  if (_collidersBuffer.empty()) _collidersBuffer.assign(static_cast<size_t>(std::max(_bufferSize, 1)), nullptr);
  const int found = engine::Physics::OverlapSphereNonAlloc(transform().position(), _radius, _collidersBuffer);
  for (int i = 0; i < found; ++i) {
    engine::Rigidbody* body = _collidersBuffer[static_cast<size_t>(i)]->attachedRigidbody();
    if (!body) continue;
    // Several colliders can share one body: the first adds and reports it, the others stop here.
    if (std::find(_detectedRigidbodies.begin(), _detectedRigidbodies.end(), body) != _detectedRigidbodies.end()) continue;
    _detectedRigidbodies.emplace_back(body);
    ObjectDetected.Raise(body);
  }
  // The list is settled before anyone hears of a loss, so a handler sees where things stand.
  _lost.clear();
  std::erase_if(_detectedRigidbodies, [&](const engine::Handle<engine::Rigidbody>& body) {
    if (body && FoundThisSweep(body.Get(), found)) return false;
    _lost.push_back(body);
    return true;
  });
  for (const engine::Handle<engine::Rigidbody>& body : _lost) {
    ObjectLost.Raise(body.Get());
    if (!body) ObjectDelected.Raise();
  }
}

ENGINE_REGISTER_COMPONENT(RangeSensor, "bonebox.RangeSensor")

}  // namespace bonebox
