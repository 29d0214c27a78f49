#pragma once
// Catches the targets (ITarget) of entities seen by a range sensor whose target tags share a tag
// with `AllowedTags`, and chooses the nearest one (distance from this component to the target's
// root): on every detection and loss, and once a second of game time while enabled. NPCs carry
// many of these, hence the slow refresh.
//
// A target is caught from the first detection of any of its entity's bodies until none of them
// is detected any more. Targets are held weakly. A nearest target that has become undetectable or lost its root is
// dropped (and announced as none) before any distance is read.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/entities/interactive/DetectedParts.h"
#include "game/entities/interactive/EntityCapabilities.h"

#include "engine/sensors/RangeSensor.h"

namespace bonebox {

class TargetCollector : public engine::Component {
 public:
  static constexpr float kRefreshSeconds = 1.0f;

  engine::Event<ITarget*> NearestObjectChanged;
  // Template data, or the character record's detect tags set by the entities factory.
  std::vector<TargetTag> AllowedTags;

  const std::vector<engine::Handle<ITarget>>& CatchedObjects() const { return _catchedObjects; }
  ITarget* NearestObject() const { return _nearestObject.Get(); }
  void SetSensor(engine::RangeSensor* sensor) { _itemSensor = sensor; }

  void OnEnable() override;
  void OnDisable() override;

  // The choice; public so that tests can run it between refreshes.
  void ChooseNearest();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_itemSensor", &TargetCollector::_itemSensor);
    f.Field("AllowedTags", &TargetCollector::AllowedTags);
  }

 private:
  engine::Sequence Refresh();
  void OnDetected(engine::GameObject* object);
  void OnLost(engine::GameObject* object);
  ITarget* TargetOf(engine::GameObject* object) const;
  bool IsCaught(const ITarget* target) const;
  bool Allowed(const ITarget& target) const;
  float DistanceTo(const ITarget& target) const;
  void Announce(ITarget* target);

  engine::Handle<engine::RangeSensor> _itemSensor;
  std::vector<engine::Handle<ITarget>> _catchedObjects;
  DetectedParts<ITarget> _detections;
  engine::Handle<ITarget> _nearestObject;
  engine::SequenceHandle settingNearest;
  engine::Handle<engine::RangeSensor> _subscribedSensor;
  engine::SubscriptionToken _detected;
  engine::SubscriptionToken _lost;
};

}  // namespace bonebox
