/*
 * Compares the objects inside a sphere with those held from the pulse before and raises events for
 * the differences. While enabled, a late-frame callback decides from the pulse mode whether a
 * pulse is due. Each pulse turns colliders into distinct objects, updates the held list, and only
 * then raises events from separate lists. A flag set for the whole pulse makes nested pulses
 * return at once and postpones buffer resizing, so event handlers cannot disturb the lists being
 * walked.
 */
#include "engine/sensors/RangeSensor.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"

namespace engine {

namespace {
constexpr float kPeriodTolerance = 1e-5f;
}  // namespace

ENGINE_REGISTER_COMPONENT(RangeSensor, "engine.RangeSensor")

void RangeSensor::SetRadius(float radius) { _radius = radius < 0 ? 0 : radius; }

void RangeSensor::SetBufferSize(int size) {
  _bufferSize = std::clamp(size, 1, kMaxBufferSize);
  if (!_pulsing) ResizeBuffers();  // a running pulse keeps its buffer; the next one resizes
}

void RangeSensor::ResizeBuffers() {
  const auto n = static_cast<size_t>(_bufferSize);
  // The overlap query writes into existing slots through a span, so this buffer needs real
  // elements. The other lists grow by push_back and only need capacity.
  _colliders.assign(n, nullptr);
  _found.reserve(n);
  _added.reserve(n);
  _removed.reserve(n);
  _detected.reserve(n);
}

void RangeSensor::SetPulseMode(SensorPulseMode mode) {
  _pulseMode = mode;
  // Changing the mode restarts the wait, so a full period passes before the next timed pulse.
  _sinceLastPulse = 0;
}

bool RangeSensor::IsDetected(const GameObject& object) const {
  return std::any_of(_detected.begin(), _detected.end(), [&](const Handle<GameObject>& h) { return h.Get() == &object; });
}

void RangeSensor::OnEnable() {
  ResizeBuffers();
  _sinceLastPulse = 0;
  // Drops any earlier callback first, so enabling again cannot leave two of them pulsing the same
  // sensor.
  Unhook();
  _phaseCallback = Engine::Current().AddPhaseCallback(FramePhase::LateFrame, [this] { OnAfterFrame(); }, kPulsePhaseOrder);
}

void RangeSensor::OnDisable() { Unhook(); }

void RangeSensor::Unhook() {
  if (_phaseCallback == 0) return;
  // The engine may already be gone when the component is disabled; then there is nothing to remove
  // from, and only the id is cleared.
  if (Engine* engine = Engine::TryCurrent()) engine->RemovePhaseCallback(_phaseCallback);
  _phaseCallback = 0;
}

void RangeSensor::OnAfterFrame() {
  switch (_pulseMode) {
    case SensorPulseMode::Manual:
      return;
    case SensorPulseMode::EveryFrame:
      Pulse();
      return;
    case SensorPulseMode::EveryPeriod: {
      const float dt = Time::deltaTime();
      if (dt <= 0) return;  // paused game time: no pulses
      // The remainder carries over to keep the average rate. With a period of 0.1 and frames of
      // 0.03, the fourth frame reaches 0.12 and pulses, leaving about 0.02; three more frames
      // reach 0.11 and pulse again.
      _sinceLastPulse += dt;
      // The tolerance keeps summed float frame times (5 x 0.02 reads 0.0999999) on the beat.
      if (_sinceLastPulse < _pulsePeriod - kPeriodTolerance) return;
      // One pulse per frame at most; a long frame does not queue a burst of them.
      _sinceLastPulse = _pulsePeriod > kPeriodTolerance ? std::fmod(_sinceLastPulse + kPeriodTolerance, _pulsePeriod) : 0;
      Pulse();
      return;
    }
  }
}

bool RangeSensor::IsOwn(const GameObject& object) const {
  const Transform& own = transform();
  const Transform& other = object.transform();
  // Siblings are not covered: for a sensor on one child, the parent counts as its own but the
  // parent's other children do not, unless their colliders resolve to the parent's body.
  return &own == &other || own.IsChildOf(other) || other.IsChildOf(own);
}

GameObject* RangeSensor::DetectableObjectOf(Collider& collider) const {
  Rigidbody* body = collider.attachedRigidbody();
  GameObject& object = body ? body->gameObject() : collider.gameObject();
  // An object filtered out here is missing from the found list, so if it was held, this pulse
  // reports it as lost.
  if (object.IsBeingDestroyed() || !object.activeInHierarchy() || IsOwn(object)) return nullptr;
  return &object;
}

void RangeSensor::Pulse() {
  if (_pulsing || gameObject().isPrototype() || IsBeingDestroyed()) return;
  if (_colliders.size() != static_cast<size_t>(_bufferSize)) ResizeBuffers();
  _pulsing = true;

  // Slots are used up by colliders, not objects: two objects with five colliders each can fill a
  // buffer of 10.
  const int count = Physics::OverlapSphereNonAlloc(transform().position(), _radius, std::span<Collider*>(_colliders),
                                                   _layerMask, QueryTriggerInteraction::Ignore);
  _found.clear();
  for (int i = 0; i < count; ++i) {
    GameObject* object = _colliders[static_cast<size_t>(i)] ? DetectableObjectOf(*_colliders[static_cast<size_t>(i)]) : nullptr;
    if (object && std::find(_found.begin(), _found.end(), object) == _found.end()) _found.push_back(object);
  }

  // Settle the list first, then raise, so handlers see the sensor in its new state.
  _added.clear();
  _removed.clear();
  // If A and B are held and B and C are found, C is appended first, then A is erased. The list
  // ends as B, C, with Detected raised for C and Lost for A.
  for (GameObject* object : _found) {
    if (IsDetected(*object)) continue;
    _detected.emplace_back(object);
    _added.emplace_back(object);
  }
  std::erase_if(_detected, [this](const Handle<GameObject>& h) {
    GameObject* object = h.Get();
    const bool keep = object && !object->IsBeingDestroyed() && std::find(_found.begin(), _found.end(), object) != _found.end();
    // Handles whose object is gone are recorded too, so their loss is still raised, with a null
    // object.
    if (!keep) _removed.push_back(h);
    return !keep;
  });

  // A handler may destroy an object that a later event names; handles read null then.
  for (const Handle<GameObject>& h : _added)
    if (GameObject* object = h.Get()) Detected.Raise(object, this);
  for (const Handle<GameObject>& h : _removed) Lost.Raise(h.Get(), this);
  _added.clear();
  _removed.clear();
  for (Collider*& c : _colliders) c = nullptr;
  // Cleared only after the events, so a handler that calls Pulse gets no nested pulse.
  _pulsing = false;
}

}  // namespace engine
