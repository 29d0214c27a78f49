#pragma once
// The game's own body sensor: every `_sensePeriod` seconds of game time it sweeps a sphere of
// `_radius` around itself and reports the rigid bodies that came into it (`ObjectDetected`) and
// those none of whose colliders it found any more (`ObjectLost`; also `ObjectDelected` when the
// body was destroyed, and then the lost body reads null). Colliders without a body are ignored,
// and a sweep takes at most `_bufferSize` colliders.
//
// Unlike the engine's object sensor this one speaks in bodies, so a ragdoll is reported once per
// limb; the list of detected bodies survives disabling and enabling.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

class RangeSensor : public engine::Component {
 public:
  engine::Event<engine::Rigidbody*> ObjectDetected;
  engine::Event<engine::Rigidbody*> ObjectLost;
  engine::Event<> ObjectDelected;

  const std::vector<engine::Handle<engine::Rigidbody>>& DetectedRigidbodies() const { return _detectedRigidbodies; }
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }

  // One sweep now; the sensor's own loop calls it every period.
  void Sweep();

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_sensePeriod", &RangeSensor::_sensePeriod);
    f.Field("_radius", &RangeSensor::_radius);
    f.Field("_bufferSize", &RangeSensor::_bufferSize);
  }

 private:
  engine::Sequence Sensing();
  bool FoundThisSweep(const engine::Rigidbody* body, int found) const;

  float _sensePeriod = 0.1f;
  float _radius = 1;
  int _bufferSize = 10;
  std::vector<engine::Collider*> _collidersBuffer;
  std::vector<engine::Handle<engine::Rigidbody>> _detectedRigidbodies;
  std::vector<engine::Handle<engine::Rigidbody>> _lost;  // reused by every sweep
  engine::SequenceHandle _sensing;
};

}  // namespace bonebox
