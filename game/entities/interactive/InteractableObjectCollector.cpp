/*
 * Keeps the entities a range sensor has detected and picks the one closest to this component.
 * Sensor events feed OnDetected and OnLost, which edit the caught list and choose again at once; a
 * late-frame callback repeats the choice because distances change without any sensor event. Each
 * newly chosen entity passes through MakeNearest, which stores, outlines and announces it.
 */
#include "game/entities/interactive/InteractableObjectCollector.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sensors/RangeSensor.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/OutlineHighlighter.h"

namespace bonebox {

namespace {
// A handle that still resolves to an entity without a root counts as gone too, since DistanceTo
// reads the root unchecked.
bool IsGone(const engine::Handle<IInteractable>& entry) {
  IInteractable* entity = entry.Get();
  return !entity || !entity->Root();
}
}  // namespace

void InteractableObjectCollector::OnEnable() {
  if (engine::RangeSensor* sensor = _itemSensor.Get()) {
    // SetSensor may replace _itemSensor while enabled; the tokens must go back to the sensor that
    // issued them.
    _subscribedSensor = sensor;
    _detected = sensor->Detected.Subscribe([this](engine::GameObject* o, engine::RangeSensor*) { OnDetected(o); });
    _lost = sensor->Lost.Subscribe([this](engine::GameObject* o, engine::RangeSensor*) { OnLost(o); });
  }
  // After the sensors' pulses of the same frame.
  _afterFrame = engine::Engine::Current().AddPhaseCallback(engine::FramePhase::LateFrame, [this] { ChooseNearest(); });
}

void InteractableObjectCollector::OnDisable() {
  if (engine::RangeSensor* sensor = _subscribedSensor.Get()) {
    sensor->Detected.Unsubscribe(_detected);
    sensor->Lost.Unsubscribe(_lost);
  }
  _subscribedSensor = nullptr;
  _detected = {};
  _lost = {};
  // The callback captures this, so it must not outlast the enabled state; 0 means none is
  // registered.
  if (_afterFrame) engine::Engine::Current().RemovePhaseCallback(_afterFrame);
  _afterFrame = 0;
  for (const auto& entry : _catchedObjects)
    if (!IsGone(entry)) SetOutline(entry.Get(), false);
  _catchedObjects.clear();
  _detections.Clear();
}

bool InteractableObjectCollector::IsCaught(const IInteractable* entity) const {
  for (const auto& entry : _catchedObjects)
    if (entry.Get() == entity) return true;
  return false;
}

void InteractableObjectCollector::OnDetected(engine::GameObject* object) {
  IInteractable* entity = object ? object->GetComponentInParent<IInteractable>(true) : nullptr;
  // Add runs before IsCaught so that a further body of an already caught entity is still recorded;
  // otherwise losing the first body would release the entity too early.
  if (!entity || !_detections.Add(*object, entity) || IsCaught(entity)) return;
  _catchedObjects.emplace_back(entity);
  ChooseNearest();
}

void InteractableObjectCollector::OnLost(engine::GameObject* object) {
  for (IInteractable* entity : _detections.Remove(object)) {
    if (!IsCaught(entity)) continue;
    // Cleared first, so that ChooseNearest starts afresh instead of measuring candidates against
    // the lost entity.
    if (_nearestObject.Get() == entity) _nearestObject = nullptr;
    std::erase_if(_catchedObjects, [entity](const engine::Handle<IInteractable>& e) { return e.Get() == entity; });
    SetOutline(entity, false);
    ChooseNearest();
  }
}

void InteractableObjectCollector::SetOutline(IInteractable* entity, bool on) const {
  if (!_highlight || !entity || !entity->Root()) return;
  auto* highlighter = entity->Root()->gameObject().GetComponent<OutlineHighlighter>();
  if (!highlighter) return;
  if (on) highlighter->Highlight();
  else highlighter->Deactivate();
}

float InteractableObjectCollector::DistanceTo(const IInteractable& entity) const {
  return glm::distance(transform().position(), entity.Root()->position());
}

void InteractableObjectCollector::MakeNearest(IInteractable* entity) {
  // Stored before the event, so listeners that read NearestObject() see the new entity. The
  // previous outline is the caller's to remove.
  _nearestObject = entity;
  SetOutline(entity, true);
  NearestObjectChanged.Raise(entity);
}

void InteractableObjectCollector::ChooseNearest() {
  std::erase_if(_catchedObjects, IsGone);
  if (_catchedObjects.empty()) {
    _nearestObject = nullptr;
    // Raised on every run with an empty list, so listeners must accept repeated nulls.
    NearestObjectChanged.Raise(nullptr);
    return;
  }
  if (_nearestObject.slot() != 0 && IsGone(_nearestObject)) {
    _nearestObject = nullptr;
    NearestObjectChanged.Raise(nullptr);
  }
  if (!_nearestObject.Get()) {
    // The first entry is only a provisional choice, yet it is announced; the loop below may
    // replace it within the same call.
    MakeNearest(_catchedObjects.front().Get());
    if (_catchedObjects.size() == 1) return;
  }
  for (size_t i = 0; i < _catchedObjects.size(); ++i) {
    IInteractable* candidate = _catchedObjects[i].Get();
    IInteractable* nearest = _nearestObject.Get();
    if (IsGone(_catchedObjects[i]) || candidate == nearest) continue;
    // Strictly less, so a tie keeps the current one. With entries at 5, 3 and 4 m and no nearest
    // yet, 5 is announced, then 3, and 4 changes nothing.
    if (!nearest || DistanceTo(*candidate) < DistanceTo(*nearest)) {
      SetOutline(nearest, false);
      MakeNearest(candidate);
    }
  }
}

ENGINE_REGISTER_COMPONENT(InteractableObjectCollector, "bonebox.InteractableObjectCollector")

}  // namespace bonebox
