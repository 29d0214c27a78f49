/*
 * Relays a raycast sensor's findings to its own listeners. The sensor is read once in OnEnable, so
 * one set later takes effect at the next enable.
 */
#include "game/entities/interactive/InteractiveObjectCollector.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void InteractiveObjectCollector::OnEnable() {
  RaycastSensor* sensor = _raycastSensor.Get();
  if (!sensor) return;
  _subscribedSensor = sensor;
  _subscription = sensor->FoundedInteractiveChanged.Subscribe([this](Interactive* found) { OnFoundedInteractiveChanged(found); });
}

void InteractiveObjectCollector::OnDisable() {
  if (RaycastSensor* sensor = _subscribedSensor.Get()) sensor->FoundedInteractiveChanged.Unsubscribe(_subscription);
  _subscribedSensor = nullptr;
  _subscription = {};
}

void InteractiveObjectCollector::OnFoundedInteractiveChanged(Interactive* interactive) {
  // Stored before raising, so a listener reading NearestObject() gets the same object as the event
  // carries.
  _nearestObject = interactive;
  NearestObjectChanged.Raise(interactive);
}

ENGINE_REGISTER_COMPONENT(InteractiveObjectCollector, "bonebox.InteractiveObjectCollector")

}  // namespace bonebox
