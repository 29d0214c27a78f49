#pragma once
// Reports the objects that come within a sphere around it. Each pulse overlaps a sphere of
// `radius` (solid colliders only, layers in `layerMask`, at most `bufferSize` colliders) and
// compares what it finds with what it held: new objects raise `Detected`, objects no longer
// found (or gone, or inactive) raise `Lost`.
//
// - The object of a collider is its body's object when it moves with one, else its own; several
//   colliders of one object count once. The sensor's own object, its ancestors and the objects
//   below it are never reported, so a sensor riding on a body does not see that body.
// - Pulses come every `pulsePeriod` seconds of scaled game time (the first one a period after
//   enabling), every frame, or only when `Pulse()` is called. Automatic pulses run at the start
//   of the after-frame phase, so objects moved in Update are seen where they ended the frame.
// - Held objects are weak handles; the list survives disabling and enabling.
// - A pulse allocates nothing once the buffers have been sized.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {

class Collider;

enum class SensorPulseMode { EveryPeriod, EveryFrame, Manual };

class RangeSensor : public Component {
 public:
  static constexpr int kMaxBufferSize = 1024;
  // Early in LateFrame, before the callbacks that choose among what sensors report.
  static constexpr int kPulsePhaseOrder = -1000;

  float radius() const { return _radius; }
  void SetRadius(float radius);
  int bufferSize() const { return _bufferSize; }
  // Clamped to 1..kMaxBufferSize; the buffer is resized at once (not inside a pulse).
  void SetBufferSize(int size);
  int layerMask() const { return _layerMask; }
  void SetLayerMask(int mask) { _layerMask = mask; }
  SensorPulseMode pulseMode() const { return _pulseMode; }
  void SetPulseMode(SensorPulseMode mode);
  float pulsePeriod() const { return _pulsePeriod; }
  // Negative periods read as 0 (a pulse every frame that has time passing).
  void SetPulsePeriod(float seconds) { _pulsePeriod = seconds < 0 ? 0 : seconds; }

  // Overlaps now and raises the events; ignored on a prototype or while a pulse runs.
  void Pulse();
  // Objects held since the last pulse, in order of detection (some may have gone since).
  const std::vector<Handle<GameObject>>& GetDetected() const { return _detected; }
  bool IsDetected(const GameObject& object) const;

  // The object (null when it was destroyed) and this sensor.
  Event<GameObject*, RangeSensor*> Detected;
  Event<GameObject*, RangeSensor*> Lost;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Property("radius", &RangeSensor::radius, &RangeSensor::SetRadius);
    f.Property("bufferSize", &RangeSensor::bufferSize, &RangeSensor::SetBufferSize);
    f.Property("layerMask", &RangeSensor::layerMask, &RangeSensor::SetLayerMask);
    f.Property("pulseMode", &RangeSensor::pulseMode, &RangeSensor::SetPulseMode);
    f.Property("pulsePeriod", &RangeSensor::pulsePeriod, &RangeSensor::SetPulsePeriod);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAfterFrame();
  // The object a collider stands for, or null when it is the sensor's own or inactive.
  GameObject* DetectableObjectOf(Collider& collider) const;
  bool IsOwn(const GameObject& object) const;
  void Unhook();
  void ResizeBuffers();

  float _radius = 1;
  int _bufferSize = 10;
  int _layerMask = -1;
  SensorPulseMode _pulseMode = SensorPulseMode::EveryPeriod;
  float _pulsePeriod = 0.1f;

  std::vector<Handle<GameObject>> _detected;
  std::vector<Collider*> _colliders;      // the overlap buffer, `_bufferSize` slots
  std::vector<GameObject*> _found;        // distinct objects of the current pulse
  std::vector<Handle<GameObject>> _added;    // events of the current pulse, raised after the
  std::vector<Handle<GameObject>> _removed;  // list is settled
  float _sinceLastPulse = 0;
  uint64_t _phaseCallback = 0;
  bool _pulsing = false;
};

}  // namespace engine
