#pragma once
// A developer test piece: whatever light-puppet body part its collision listener hits is knocked
// over at once and pushed away from the contact, back along the contact's normal, by the force
// preset. Hits on anything that cannot be relaxed are ignored. Exists only in a developer build.
#if !defined(BONEBOX_RELEASE)

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/serialization/FieldCodec.h"
#include "game/core/util/ForceParameters.h"
#include "game/entities/interactive/CollisionRelays.h"

namespace bonebox {

class TestCharacterKnockOuter : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_collisionObserver", &TestCharacterKnockOuter::_collisionObserver);
    f.Field("_forceParameters", &TestCharacterKnockOuter::_forceParameters);
  }

 private:
  void ReactOnCollision(const engine::Collision& collision);

  engine::Handle<CollisionListener> _collisionObserver;
  engine::AssetRef<ForceParameters> _forceParameters;
  engine::Handle<CollisionListener> _listened;
  engine::SubscriptionToken _token;
};

}  // namespace bonebox

#endif
