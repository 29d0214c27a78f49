#pragma once
// A part's solid colliders and, apart from them, its trigger colliders, listed on the template so
// that run-time code switches them, pairs them for ignoring and tests membership without
// searching the hierarchy.
//
// Its bounds belong to the template: the union of the solid colliders' shapes in the space of the
// template's root, worked out from the shapes themselves the first time a template is asked (or
// given by the template), and copied into every instance, so a spawner can size a thing it has
// not placed yet and an instance knows its extent whatever pose it is in.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"

namespace bonebox {

class CollidersContainer : public engine::Component {
 public:
  const std::vector<engine::Handle<engine::Collider>>& CollidersInContainer() const { return _collidersInContainer; }
  const std::vector<engine::Handle<engine::Collider>>& TriggersInContainer() const { return _triggersInContainer; }
  // In the space of the template's root (the top of this container's hierarchy when it was
  // computed).
  const engine::Bounds& Bounds() const;
  bool CollidersDeactivated() const { return _collidersDeactivated; }
  bool TriggersDeactivated() const { return _triggersDeactivated; }
  bool CollidersIgnored() const { return _collidersIgnored; }

  void ActivateAllColliders();
  void DeactivateAllColliders();
  void ActivateAllTriggers();
  void DeactivateAllTriggers();
  // Every own solid collider against every solid collider of `other`.
  void ChangeColliderIgnoreStatusWithOtherContainer(const CollidersContainer& other, bool ignoreCollisions);
  // Every own trigger against every solid collider of `other` (the other's triggers stay out).
  void ChangeTriggerIgnoreStatusWithOtherContainer(const CollidersContainer& other, bool ignoreCollisions);
  void IgnoreSelf();
  void UnignoreSelf();
  // Solid colliders only.
  bool ContainsCollider(const engine::Collider* colliderForCheck) const;
  // Needs at least one solid collider; ties keep the earlier collider's point.
  engine::Vector3 FindClosestPointOfColliders(const engine::Vector3& position) const;
  // The union of the solid colliders' boxes in the space of the top of this container's
  // hierarchy; unchanged when there are none.
  void CalculateBounds();
  // Fills both lists from every collider under the search root (that root included).
  void TryFindColliders();
  void ClearCollidersContainer();

  void Awake() override;
  void Start() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_transformToFindColliders", &CollidersContainer::_transformToFindColliders);
    f.Field("_collidersInContainer", &CollidersContainer::_collidersInContainer);
    f.Field("_triggersInContainer", &CollidersContainer::_triggersInContainer);
    f.Field("_findDisabled", &CollidersContainer::_findDisabled);
    f.Property("_bounds", &CollidersContainer::StoredBounds, &CollidersContainer::SetStoredBounds);
  }

 private:
  // The stored form of the bounds, as a template writes them.
  struct BoundsRecord {
    engine::Vector3 center{0};
    engine::Vector3 extents{0};
    template <class L>
    static void DeclareFields(L& f) {
      f.Field("center", &BoundsRecord::center);
      f.Field("extents", &BoundsRecord::extents);
    }
  };
  BoundsRecord StoredBounds() const;
  void SetStoredBounds(const BoundsRecord& record);
  void SetEnabled(const std::vector<engine::Handle<engine::Collider>>& list, bool enabled, bool notify);
  void EnsureBroadcasters(const std::vector<engine::Handle<engine::Collider>>& list);

  engine::Handle<engine::Transform> _transformToFindColliders;
  std::vector<engine::Handle<engine::Collider>> _collidersInContainer;
  std::vector<engine::Handle<engine::Collider>> _triggersInContainer;
  bool _findDisabled = false;
  mutable engine::Bounds _bounds;
  mutable bool _boundsKnown = false;
  // Bookkeeping for readers: no operation branches on them.
  bool _collidersDeactivated = false;
  bool _triggersDeactivated = false;
  bool _collidersIgnored = false;
};

}  // namespace bonebox
