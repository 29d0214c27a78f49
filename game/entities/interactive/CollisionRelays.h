#pragma once
// Components that turn the contact callbacks of their object into events, so that plain
// interactives and components elsewhere on the entity can react to a part's collisions.
//
// - CollisionObserver: filtered (layer mask, cooldown, caught colliders); events carry the
//   collision record.
// - AdvancedCollisionSender: the same filtering, as an ICollisionEventsProvider whose events also
//   carry the sender.
// - SimpleCollisionSender: every contact begin and end, with the sender.
// - CollisionSender: every begin and end, with the sender as itself (not as a contract).
// - CollisionListener: every begin and end, with the collision record alone.
#include "engine/core/Event.h"
#include "engine/physics/CollisionHandlers.h"
#include "game/entities/interactive/CollisionEventContracts.h"
#include "game/entities/interactive/FilteredCollisionRelay.h"

namespace bonebox {

class CollisionObserver : public FilteredCollisionRelay {
 public:
  engine::Event<const engine::Collision&> CollisionEnter;
  engine::Event<const engine::Collision&> CollisionExit;

 protected:
  void RaiseEnter(const engine::Collision& collision) override { CollisionEnter.Raise(collision); }
  void RaiseExit(const engine::Collision& collision) override { CollisionExit.Raise(collision); }
};

class AdvancedCollisionSender : public FilteredCollisionRelay, public ICollisionEventsProvider {
 public:
  bool IsColliding() override { return IsCollidingNow(); }

 protected:
  void RaiseEnter(const engine::Collision& collision) override { CollisionEnter.Raise(collision, this); }
  void RaiseExit(const engine::Collision& collision) override { CollisionExit.Raise(collision, this); }
};

class SimpleCollisionSender : public engine::Component,
                              public engine::ICollisionHandler,
                              public ICollisionEnter,
                              public ICollisionExit {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override { CollisionEnter.Raise(collision, this); }
  void OnCollisionExit(const engine::Collision& collision) override { CollisionExit.Raise(collision, this); }
};

class CollisionSender : public engine::Component, public engine::ICollisionHandler {
 public:
  engine::Event<const engine::Collision&, CollisionSender*> CollisionEnter;
  engine::Event<const engine::Collision&, CollisionSender*> CollisionExit;

  void OnCollisionEnter(const engine::Collision& collision) override { CollisionEnter.Raise(collision, this); }
  void OnCollisionExit(const engine::Collision& collision) override { CollisionExit.Raise(collision, this); }
};

class CollisionListener : public engine::Component, public engine::ICollisionHandler {
 public:
  engine::Event<const engine::Collision&> OnCollisionEnterCaught;
  engine::Event<const engine::Collision&> OnCollisionExitCaught;

  void OnCollisionEnter(const engine::Collision& collision) override { OnCollisionEnterCaught.Raise(collision); }
  void OnCollisionExit(const engine::Collision& collision) override { OnCollisionExitCaught.Raise(collision); }
};

}  // namespace bonebox
