/*
 * Keeps the targets a range sensor detects, filtered by tag, and announces which one is nearest.
 * Sensor events reach OnDetected and OnLost, which update the caught list and call ChooseNearest
 * at once. A timed sequence calls it too, because distances change without any sensor event.
 */
#include "game/entities/interactive/TargetCollector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sensors/RangeSensor.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/IInteractable.h"

namespace bonebox {

namespace {
bool Usable(const engine::Handle<ITarget>& entry) {
  ITarget* target = entry.Get();
  return target && target->Detectable() && target->TargetRoot();
}
}  // namespace

void TargetCollector::OnEnable() {
  if (engine::RangeSensor* sensor = _itemSensor.Get()) {
    _subscribedSensor = sensor;
    _detected = sensor->Detected.Subscribe([this](engine::GameObject* o, engine::RangeSensor*) { OnDetected(o); });
    _lost = sensor->Lost.Subscribe([this](engine::GameObject* o, engine::RangeSensor*) { OnLost(o); });
  }
  settingNearest = StartSequence(Refresh());
}

void TargetCollector::OnDisable() {
  // Unsubscribes from the sensor that was actually subscribed to, even if _itemSensor has been
  // pointed elsewhere since.
  if (engine::RangeSensor* sensor = _subscribedSensor.Get()) {
    sensor->Detected.Unsubscribe(_detected);
    sensor->Lost.Unsubscribe(_lost);
  }
  _subscribedSensor = nullptr;
  _detected = {};
  _lost = {};
  _catchedObjects.clear();
  _detections.Clear();
  StopSequence(settingNearest);
  settingNearest = {};
}

engine::Sequence TargetCollector::Refresh() {
  for (;;) {
    ChooseNearest();
    co_await engine::WaitForSeconds(kRefreshSeconds);
  }
}

ITarget* TargetCollector::TargetOf(engine::GameObject* object) const {
  IInteractable* entity = object ? object->GetComponentInParent<IInteractable>(true) : nullptr;
  return entity ? entity->GetInteractive<ITarget>() : nullptr;
}

bool TargetCollector::IsCaught(const ITarget* target) const {
  for (const auto& entry : _catchedObjects)
    if (entry.Get() == target) return true;
  return false;
}

bool TargetCollector::Allowed(const ITarget& target) const {
  // One shared tag is enough; a target without tags, or an empty AllowedTags, gives false.
  for (TargetTag tag : target.TargetTags())
    if (std::find(AllowedTags.begin(), AllowedTags.end(), tag) != AllowedTags.end()) return true;
  return false;
}

float TargetCollector::DistanceTo(const ITarget& target) const {
  return glm::distance(transform().position(), target.TargetRoot()->position());
}

void TargetCollector::Announce(ITarget* target) {
  // The field is set before the event, so a handler that reads the nearest sees the announced one.
  _nearestObject = target;
  NearestObjectChanged.Raise(target);
}

void TargetCollector::OnDetected(engine::GameObject* object) {
  ITarget* target = TargetOf(object);
  // The order matters: a target with no allowed tag is never recorded in _detections, while Add
  // runs before IsCaught so that a further object of a target already caught is still recorded.
  if (!target || !Allowed(*target) || !_detections.Add(*object, target) || IsCaught(target)) return;
  _catchedObjects.emplace_back(target);
  ChooseNearest();
}

void TargetCollector::OnLost(engine::GameObject* object) {
  for (ITarget* target : _detections.Remove(object)) {
    if (!IsCaught(target)) continue;
    // Listeners hear null first, and then the replacement from ChooseNearest if another usable
    // target is left.
    if (_nearestObject.Get() == target) Announce(nullptr);
    std::erase_if(_catchedObjects, [target](const engine::Handle<ITarget>& e) { return e.Get() == target; });
    ChooseNearest();
  }
}

void TargetCollector::ChooseNearest() {
  std::erase_if(_catchedObjects, [](const engine::Handle<ITarget>& e) { return !Usable(e); });
  // The nearest is validated before anything reads its root.
  if (_nearestObject.slot() != 0 && !Usable(_nearestObject)) Announce(nullptr);
  if (_catchedObjects.empty()) {
    if (_nearestObject.slot() != 0) Announce(nullptr);
    return;
  }
  // With no nearest, the first caught target serves as the starting point. For caught distances 5,
  // 3 and 4 the one at 5 is announced, then the one at 3, and 4 changes nothing, so one call can
  // raise several events.
  if (!_nearestObject.Get()) {
    Announce(_catchedObjects.front().Get());
    if (_catchedObjects.size() == 1) return;
  }
  for (const auto& entry : _catchedObjects) {
    ITarget* candidate = entry.Get();
    ITarget* nearest = _nearestObject.Get();
    // Handlers run by an Announce above may have changed a target, so each candidate is tested
    // again before DistanceTo reads its root.
    if (candidate == nearest || !Usable(entry)) continue;
    // The strict comparison keeps the current nearest on a tie.
    if (!nearest || DistanceTo(*candidate) < DistanceTo(*nearest)) Announce(candidate);
  }
}

ENGINE_REGISTER_COMPONENT(TargetCollector, "bonebox.TargetCollector")

}  // namespace bonebox
