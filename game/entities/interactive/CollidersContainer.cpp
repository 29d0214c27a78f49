/*
 * Handles the solid colliders and the triggers of a body as two groups that are switched or
 * exempted from collisions together, and keeps one box around the solid ones. TryFindColliders
 * fills both lists and measures the box, while Start gives the listed colliders the broadcasters
 * through which deactivation is announced. The box can also be saved and restored as a record, and
 * is measured on demand when none is known. Handles whose collider is gone are passed over.
 */
#include "game/entities/interactive/CollidersContainer.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/ColliderShapeBounds.h"
#include "game/entities/interactive/ColliderStateBroadcaster.h"

namespace bonebox {

using engine::Collider;
using engine::Handle;

void CollidersContainer::SetEnabled(const std::vector<Handle<Collider>>& list, bool enabled, bool notify) {
  for (const Handle<Collider>& handle : list) {
    Collider* collider = handle.Get();
    if (!collider) continue;
    // The switch comes before the broadcasters are asked, because they announce only a collider
    // that is already off.
    collider->SetEnabled(enabled);
    if (!notify) continue;
    // Without this match, switching off one of two colliders on an object could announce the other
    // one again if it were already off.
    for (ColliderStateBroadcaster* broadcaster : collider->gameObject().GetComponents<ColliderStateBroadcaster>())
      if (broadcaster->SelfCollider() == collider) broadcaster->TryNotifyAboutDisabled();
  }
}

void CollidersContainer::ActivateAllColliders() {
  SetEnabled(_collidersInContainer, true, false);
  _collidersDeactivated = false;
}

void CollidersContainer::DeactivateAllColliders() {
  SetEnabled(_collidersInContainer, false, true);
  _collidersDeactivated = true;
}

void CollidersContainer::ActivateAllTriggers() {
  SetEnabled(_triggersInContainer, true, false);
  _triggersDeactivated = false;
}

void CollidersContainer::DeactivateAllTriggers() {
  SetEnabled(_triggersInContainer, false, true);
  _triggersDeactivated = true;
}

namespace {
// Sets the flag for each pairing of live colliders across the two lists, so 3 against 4 make 12
// calls.
void IgnorePairs(const std::vector<Handle<Collider>>& own, const std::vector<Handle<Collider>>& other, bool ignore) {
  for (const Handle<Collider>& a : own) {
    if (!a) continue;
    for (const Handle<Collider>& b : other)
      if (b) engine::Physics::IgnoreCollision(*a.Get(), *b.Get(), ignore);
  }
}
}  // namespace

void CollidersContainer::ChangeColliderIgnoreStatusWithOtherContainer(const CollidersContainer& other,
                                                                      bool ignoreCollisions) {
  IgnorePairs(_collidersInContainer, other._collidersInContainer, ignoreCollisions);
}

void CollidersContainer::ChangeTriggerIgnoreStatusWithOtherContainer(const CollidersContainer& other,
                                                                     bool ignoreCollisions) {
  // Own triggers are paired with the other container's solid colliders; pairs of trigger and
  // trigger keep their setting.
  IgnorePairs(_triggersInContainer, other._collidersInContainer, ignoreCollisions);
}

void CollidersContainer::IgnoreSelf() {
  ChangeColliderIgnoreStatusWithOtherContainer(*this, true);
  _collidersIgnored = true;
}

void CollidersContainer::UnignoreSelf() {
  ChangeColliderIgnoreStatusWithOtherContainer(*this, false);
  _collidersIgnored = false;
}

bool CollidersContainer::ContainsCollider(const Collider* colliderForCheck) const {
  // A handle whose collider is gone yields null and would match a null argument, so null is turned
  // away first.
  if (!colliderForCheck) return false;
  for (const Handle<Collider>& handle : _collidersInContainer)
    if (handle.Get() == colliderForCheck) return true;
  return false;
}

engine::Vector3 CollidersContainer::FindClosestPointOfColliders(const engine::Vector3& position) const {
  engine::Vector3 best = position;
  // A negative value marks that nothing has been measured yet, since real distances cannot be
  // below zero. With no live collider the given position itself is returned.
  float bestDistance = -1;
  for (const Handle<Collider>& handle : _collidersInContainer) {
    const Collider* collider = handle.Get();
    if (!collider) continue;
    const engine::Vector3 point = collider->ClosestPoint(position);
    const float distance = glm::distance(point, position);
    // Strictly smaller only, so the earlier collider keeps a tie.
    if (bestDistance < 0 || distance < bestDistance) {
      best = point;
      bestDistance = distance;
    }
  }
  return best;
}

namespace {
// Climbs to the ancestor without a parent. Bounds are kept in its space, so moving or turning the
// whole hierarchy does not make them stale.
const engine::Transform& TopOf(const engine::Transform& t) {
  const engine::Transform* top = &t;
  while (top->parent()) top = top->parent();
  return *top;
}
}  // namespace

void CollidersContainer::CalculateBounds() {
  const engine::Transform& space = TopOf(transform());
  bool first = true;
  for (const Handle<Collider>& handle : _collidersInContainer) {
    const Collider* collider = handle.Get();
    if (!collider) continue;
    const std::optional<engine::Bounds> box = ColliderShapeBounds(*collider, space);
    if (!box) continue;
    // The first box replaces the old value outright; growing the old value would keep room from an
    // earlier measurement.
    if (first) _bounds = *box;
    else _bounds.Encapsulate(*box);
    first = false;
  }
  // When nothing could be measured, the box and the flag stay as they were: a known box survives,
  // and an unknown one is tried again at the next question.
  _boundsKnown = _boundsKnown || !first;
}

const engine::Bounds& CollidersContainer::Bounds() const {
  // Worked out on the first question, which for a template is asked before anything is placed.
  if (!_boundsKnown) const_cast<CollidersContainer*>(this)->CalculateBounds();
  return _bounds;
}

CollidersContainer::BoundsRecord CollidersContainer::StoredBounds() const {
  const engine::Bounds& bounds = Bounds();
  return {bounds.center, bounds.extents};
}

void CollidersContainer::SetStoredBounds(const BoundsRecord& record) {
  // A zero box is what a template without authored bounds carries; it is worked out instead.
  _bounds = engine::Bounds{record.center, record.extents};
  // One nonzero axis is enough for the record to count: extents (0, 1, 0) are accepted, while all
  // zeros lead to a measurement whatever the center is.
  _boundsKnown = _bounds.size() != engine::Vector3(0);
}

void CollidersContainer::TryFindColliders() {
  // Emptying the lists first keeps a repeated search from entering the same colliders twice.
  ClearCollidersContainer();
  engine::Transform* root = _transformToFindColliders ? _transformToFindColliders.Get() : &transform();
  for (Collider* collider : root->gameObject().GetComponentsInChildren<Collider>(_findDisabled))
    (collider->isTrigger() ? _triggersInContainer : _collidersInContainer).emplace_back(collider);
  CalculateBounds();
}

void CollidersContainer::ClearCollidersContainer() {
  _collidersInContainer.clear();
  _triggersInContainer.clear();
}

void CollidersContainer::Awake() {
  if (!_transformToFindColliders) _transformToFindColliders = &transform();
}

void CollidersContainer::EnsureBroadcasters(const std::vector<Handle<Collider>>& list) {
  for (const Handle<Collider>& handle : list) {
    Collider* collider = handle.Get();
    if (!collider) continue;
    bool present = false;
    for (ColliderStateBroadcaster* broadcaster : collider->gameObject().GetComponents<ColliderStateBroadcaster>())
      present = present || broadcaster->SelfCollider() == collider;
    // The collider is named explicitly because a broadcaster left to itself takes the one
    // GetComponent finds, which may be another on an object with several.
    if (!present) collider->gameObject().AddComponent<ColliderStateBroadcaster>()->Init(collider);
  }
}

void CollidersContainer::Start() {
  EnsureBroadcasters(_collidersInContainer);
  EnsureBroadcasters(_triggersInContainer);
}

ENGINE_REGISTER_COMPONENT(CollidersContainer, "bonebox.CollidersContainer")

}  // namespace bonebox
