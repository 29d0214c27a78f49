#pragma once
// Forwards what a RaycastSensor reports under the player's view as its nearest object: every
// report, none included, is stored and announced again. Listens only while enabled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/entities/interactive/RaycastSensor.h"

namespace bonebox {

class InteractiveObjectCollector : public engine::Component {
 public:
  using Interactive = IInteractive<IInteractable>;

  engine::Event<Interactive*> NearestObjectChanged;

  Interactive* NearestObject() const { return _nearestObject.Get(); }
  void SetSensor(RaycastSensor* sensor) { _raycastSensor = sensor; }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_raycastSensor", &InteractiveObjectCollector::_raycastSensor);
  }

 private:
  void OnFoundedInteractiveChanged(Interactive* interactive);

  engine::Handle<RaycastSensor> _raycastSensor;
  engine::Handle<Interactive> _nearestObject;
  // The sensor subscribed to, so that a sensor swapped while enabled is still left cleanly.
  engine::Handle<RaycastSensor> _subscribedSensor;
  engine::SubscriptionToken _subscription;
};

}  // namespace bonebox
