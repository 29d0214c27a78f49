/*
 * Turns raw collision callbacks into the enter and exit events that a subclass raises. A begin
 * passes the readiness and layer tests, then sets the next ready time and is listed before
 * RaiseEnter, so handlers already see the new state. An end skips both tests.
 */
#include "game/entities/interactive/FilteredCollisionRelay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace bonebox {

namespace {
// Physics steps add up float step lengths, so five 0.02 s steps fall a hair short of 0.1 s.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

bool FilteredCollisionRelay::IsReadyToCatch() const {
  return engine::Time::timeAsDouble() + kTimeTolerance >= _readyAt;
}

void FilteredCollisionRelay::OnEnable() { _readyAt = 0; }

void FilteredCollisionRelay::OnDisable() { _catchedColliders.clear(); }

void FilteredCollisionRelay::OnCollisionEnter(const engine::Collision& collision) {
  if (!IsReadyToCatch() || !collision.gameObject) return;
  // Layer 8 gives 256; the mask keeps the shift within 0 to 31.
  const int layerBit = 1 << (collision.gameObject->layer() & 31);
  if ((_collidingLayerMask & layerBit) == 0) return;
  // Set after the layer test, so a contact on an unwanted layer uses up no cooldown. Caught at 2.0
  // with a cooldown of 0.1, the relay is ready at 2.1.
  if (_useCooldown) _readyAt = engine::Time::timeAsDouble() + _cooldown;
  if (_storeCatchedColliders) _catchedColliders.emplace_back(collision.collider);
  if (_sendEvents) RaiseEnter(collision);
}

void FilteredCollisionRelay::OnCollisionExit(const engine::Collision& collision) {
  if (_storeCatchedColliders) RemoveColliderFromCatchedColliders(collision.collider);
  if (_sendEvents) RaiseExit(collision);
}

void FilteredCollisionRelay::RemoveColliderFromCatchedColliders(const engine::Collider* collider) {
  // Erases one match only: a collider caught twice stays listed until its second exit.
  auto it = std::find_if(_catchedColliders.begin(), _catchedColliders.end(),
                         [collider](const engine::Handle<engine::Collider>& c) { return c.Get() == collider; });
  if (it != _catchedColliders.end()) _catchedColliders.erase(it);
}

bool FilteredCollisionRelay::IsCollidingNow() {
  // Empty handles must go first, because the next two passes dereference every handle left.
  std::erase_if(_catchedColliders, [](const engine::Handle<engine::Collider>& c) { return !c; });
  std::erase_if(_catchedColliders, [](const engine::Handle<engine::Collider>& c) { return !c->enabled(); });
  std::erase_if(_catchedColliders,
                [](const engine::Handle<engine::Collider>& c) { return !c->gameObject().activeInHierarchy(); });
  return !_catchedColliders.empty();
}

}  // namespace bonebox
