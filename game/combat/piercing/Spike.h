#pragma once
// A solid spike that holds what it pierces: every contact with a pierceable body adds a joint
// from the spike to that body (set up from the joint-settings asset) and raises Pierce. It stays
// solid, so one spike can hold several bodies, and the same body more than once; nothing removes
// its joints, but a joint goes with either of its bodies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/piercing/PiercingContracts.h"
#include "game/entities/interactive/CollisionEventContracts.h"
#include "game/entities/interactive/CollisionRelays.h"
#include "game/entities/interactive/ConfigurableJointParameters.h"

namespace bonebox {

class Spike : public engine::Component, public IPiercer {
 public:
  IPirceable* PiercedObject() const override { return _piercedObject; }
  void PierceTo(IPirceable* pirceable) override;
  void UnpierceFrom(IPirceable*) override {}

  // Each joint it made, with the piercing it holds; a joint destroyed with a body reads null.
  struct PierceConnection {
    engine::Handle<engine::ConfigurableJoint> Joint;
    PierceData Data;
  };
  const std::vector<PierceConnection>& PierceConnections() const { return _pierceConnections; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  void SetParts(engine::Rigidbody* body, AdvancedCollisionSender* provider, ConfigurableJointParameters* parameters);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_selfRigidbody", &Spike::_selfRigidbody);
    f.Field("_collisionProvider", &Spike::_collisionProvider);
    f.Field("_configurableJointParameters", &Spike::_configurableJointParameters);
  }

 private:
  void OnContact(const engine::Collision& collision);

  engine::Handle<engine::Rigidbody> _selfRigidbody;
  engine::Handle<AdvancedCollisionSender> _collisionProvider;
  engine::AssetRef<ConfigurableJointParameters> _configurableJointParameters;
  IPirceable* _piercedObject = nullptr;
  std::vector<PierceConnection> _pierceConnections;
  engine::Handle<AdvancedCollisionSender> _subscribedTo;
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
