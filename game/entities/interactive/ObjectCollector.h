#pragma once
// A collector of whatever T a range sensor's detected objects belong to (the first T on the object
// or its ancestors): the caught list, in order of detection, and the nearest one, chosen after
// every frame and announced when it changes. A T stays caught while any of its bodies is detected.
// Distances run from the collector to the T's own object.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/sensors/RangeSensor.h"
#include "game/entities/interactive/DetectedParts.h"

namespace bonebox {

template <class T>
class ObjectCollector : public engine::Component {
 public:
  engine::Event<T*> NearestObjectChanged;

  const std::vector<engine::Handle<T>>& CatchedObjects() const { return _catchedObjects; }
  T* NearestObject() const { return _nearestObject.Get(); }
  void SetSensor(engine::RangeSensor* sensor) { _itemSensor = sensor; }

  void OnEnable() override {
    if (engine::RangeSensor* sensor = _itemSensor.Get()) {
      _subscribedSensor = sensor;
      _detected = sensor->Detected.Subscribe([this](engine::GameObject* o, engine::RangeSensor*) { OnDetected(o); });
      _lost = sensor->Lost.Subscribe([this](engine::GameObject* o, engine::RangeSensor*) { OnLost(o); });
    }
    _afterFrame = engine::Engine::Current().AddPhaseCallback(engine::FramePhase::LateFrame, [this] { ChooseNearest(); });
  }

  void OnDisable() override {
    if (engine::RangeSensor* sensor = _subscribedSensor.Get()) {
      sensor->Detected.Unsubscribe(_detected);
      sensor->Lost.Unsubscribe(_lost);
    }
    _subscribedSensor = nullptr;
    if (_afterFrame) engine::Engine::Current().RemovePhaseCallback(_afterFrame);
    _afterFrame = 0;
    _catchedObjects.clear();
    _detections.Clear();
  }

  // Drops what has gone, then takes the closest; ties keep the current one. Announces only changes.
  void ChooseNearest() {
    std::erase_if(_catchedObjects, [](const engine::Handle<T>& e) { return !e; });
    T* best = _nearestObject.Get();
    if (best && std::find(_catchedObjects.begin(), _catchedObjects.end(), best) == _catchedObjects.end()) best = nullptr;
    for (const engine::Handle<T>& entry : _catchedObjects)
      if (!best || DistanceTo(*entry.Get()) < DistanceTo(*best)) best = entry.Get();
    const bool changed = best != _nearestObject.Get() || (!best && _nearestObject.slot() != 0);
    _nearestObject = best;
    if (changed) NearestObjectChanged.Raise(best);
  }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_itemSensor", &ObjectCollector::_itemSensor);
  }

 private:
  void OnDetected(engine::GameObject* object) {
    T* found = object ? object->GetComponentInParent<T>(true) : nullptr;
    if (!found || !_detections.Add(*object, found)) return;
    if (std::find(_catchedObjects.begin(), _catchedObjects.end(), found) == _catchedObjects.end())
      _catchedObjects.emplace_back(found);
  }
  void OnLost(engine::GameObject* object) {
    for (T* gone : _detections.Remove(object))
      std::erase_if(_catchedObjects, [gone](const engine::Handle<T>& e) { return e.Get() == gone; });
  }
  float DistanceTo(const T& item) const {
    const auto* component = dynamic_cast<const engine::Component*>(&item);
    return component ? glm::distance(transform().position(), component->transform().position()) : 0.0f;
  }

  engine::Handle<engine::RangeSensor> _itemSensor;
  std::vector<engine::Handle<T>> _catchedObjects;
  DetectedParts<T> _detections;
  engine::Handle<T> _nearestObject;
  engine::Handle<engine::RangeSensor> _subscribedSensor;
  engine::SubscriptionToken _detected;
  engine::SubscriptionToken _lost;
  uint64_t _afterFrame = 0;
};

}  // namespace bonebox
