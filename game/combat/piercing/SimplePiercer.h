#pragma once
// A prop that sticks into what it touches: at a contact with something pierceable it becomes a
// child of the pierceable's pierce parent, kinematic, without collisions or colliders, and raises
// Pierce for its reactors. It pierces nothing further until it is freed again (by being removed,
// or by UnpierceFrom), which puts it back into the world as a loose body.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/piercing/PiercingContracts.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/CollisionRelays.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class SimplePiercer : public PlainInteractive, public IPiercer {
 public:
  std::string_view Name() const override { return "Simple Piercer"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  void StopInteract() override;

  IPirceable* PiercedObject() const override { return _piercedObject; }
  void PierceTo(IPirceable* pirceable) override;
  void UnpierceFrom(IPirceable* pirceable) override;

  void AddReactor(std::unique_ptr<IReactor<IPiercer>> reactor) { _reactors.push_back(std::move(reactor)); }
  void SetParts(engine::Rigidbody* body, CollisionObserver* observer, CollidersContainer* colliders);

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_selfRigidbody", &SimplePiercer::_selfRigidbody);
    f.Field("_collisionObserver", &SimplePiercer::_collisionObserver);
    f.Field("_collidersContainer", &SimplePiercer::_collidersContainer);
    f.Field("Reactors", &SimplePiercer::_reactors);
  }

 private:
  void OnContact(const engine::Collision& collision);

  engine::Handle<engine::Rigidbody> _selfRigidbody;
  engine::Handle<CollisionObserver> _collisionObserver;
  engine::Handle<CollidersContainer> _collidersContainer;
  std::vector<std::unique_ptr<IReactor<IPiercer>>> _reactors;
  IPirceable* _piercedObject = nullptr;
  engine::Handle<CollisionObserver> _subscribedTo;
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
