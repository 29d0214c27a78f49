#pragma once
// Turns a range sensor's reports into the list of caught entities and one nearest entity,
// announced whenever it changes and kept outlined (when `_highlight` is set and the entity's root
// has an OutlineHighlighter). The choice runs on every report and after every frame.
//
// An entity is caught from the first detection of any of its bodies until none of them is
// detected any more. Entities are held weakly: one destroyed while caught is dropped at the next choice without a
// loss report. Distances are measured from this component's position to each entity's root.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/entities/interactive/DetectedParts.h"
#include "game/entities/interactive/IInteractable.h"

#include "engine/sensors/RangeSensor.h"

namespace bonebox {

class InteractableObjectCollector : public engine::Component {
 public:
  engine::Event<IInteractable*> NearestObjectChanged;

  const std::vector<engine::Handle<IInteractable>>& CatchedObjects() const { return _catchedObjects; }
  IInteractable* NearestObject() const { return _nearestObject.Get(); }
  void SetSensor(engine::RangeSensor* sensor) { _itemSensor = sensor; }
  void SetHighlight(bool highlight) { _highlight = highlight; }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_itemSensor", &InteractableObjectCollector::_itemSensor);
    f.Field("_highlight", &InteractableObjectCollector::_highlight);
  }

  // The choice; public so that tests and callers that must not wait a frame can run it.
  void ChooseNearest();

 private:
  void OnDetected(engine::GameObject* object);
  void OnLost(engine::GameObject* object);
  void SetOutline(IInteractable* entity, bool on) const;
  bool IsCaught(const IInteractable* entity) const;
  float DistanceTo(const IInteractable& entity) const;
  void MakeNearest(IInteractable* entity);

  engine::Handle<engine::RangeSensor> _itemSensor;
  std::vector<engine::Handle<IInteractable>> _catchedObjects;
  DetectedParts<IInteractable> _detections;
  bool _highlight = true;
  engine::Handle<IInteractable> _nearestObject;
  engine::Handle<engine::RangeSensor> _subscribedSensor;
  engine::SubscriptionToken _detected;
  engine::SubscriptionToken _lost;
  uint64_t _afterFrame = 0;
};

}  // namespace bonebox
