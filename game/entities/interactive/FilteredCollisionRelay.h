#pragma once
// The filtering shared by CollisionObserver and AdvancedCollisionSender: a contact begin counts
// only when the relay is ready and the other collider's layer is in the mask; a caught begin
// starts a cooldown (scaled game time) and remembers the other collider until its contact ends.
// Contact ends are relayed whatever their layer.
//
// The cooldown is kept as the game time at which the relay is ready again rather than as a
// timed sequence: contacts arrive inside physics steps, before sequences wake, so a begin exactly
// one cooldown after the caught one is caught again, and no coroutine is allocated per contact.
// Enabling the relay makes it ready again, so one switched off during a cooldown is not deaf.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionHandlers.h"

namespace bonebox {

class FilteredCollisionRelay : public engine::Component, public engine::ICollisionHandler {
 public:
  bool IsReadyToCatch() const;
  // Drops caught colliders that are gone, switched off or on inactive objects, then tells
  // whether any remains.
  bool IsCollidingNow();
  void RemoveColliderFromCatchedColliders(const engine::Collider* collider);
  const std::vector<engine::Handle<engine::Collider>>& CatchedColliders() const { return _catchedColliders; }

  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("collidingLayerMask", &FilteredCollisionRelay::_collidingLayerMask);
    f.Field("_useCooldown", &FilteredCollisionRelay::_useCooldown);
    f.Field("_cooldown", &FilteredCollisionRelay::_cooldown);
    f.Field("_storeCatchedColliders", &FilteredCollisionRelay::_storeCatchedColliders);
    f.Field("_sendEvents", &FilteredCollisionRelay::_sendEvents);
  }

 protected:
  virtual void RaiseEnter(const engine::Collision& collision) = 0;
  virtual void RaiseExit(const engine::Collision& collision) = 0;

 private:
  int _collidingLayerMask = 0;  // nothing until the template says
  bool _useCooldown = true;
  float _cooldown = 0.1f;
  bool _storeCatchedColliders = true;
  bool _sendEvents = true;
  std::vector<engine::Handle<engine::Collider>> _catchedColliders;
  double _readyAt = 0;  // scaled game time
};

}  // namespace bonebox
