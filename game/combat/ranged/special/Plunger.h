#pragma once
// The plunger ("PLUNGER"): its sticky cup joins it to the first body it touches with a joint of
// its settings (never a second joint), and grabbing it pulls it off. Things with a grabbable are
// not stuck to; a toilet monster touched by the cup dies, stuck or not. Its grabbable is the
// entity's own, found at Init. It never sticks to the character that last took it in hand: a
// plunger thrown from the hand would otherwise stick to the thrower's arm on the way out.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/CollisionRelays.h"
#include "game/entities/interactive/ConfigurableJointParameters.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class Plunger : public PlainInteractive {
 public:
  std::string_view Name() const override { return "PLUNGER"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  // Only the sound of letting go: the joint stays.
  void StopInteract() override;

  bool IsStuck() const { return connection.Get() != nullptr; }
  engine::ConfigurableJoint* Connection() const { return connection.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_collisionObserver", &Plunger::_collisionObserver);
    f.Field("_connectParameters", &Plunger::_connectParameters);
    f.Field("_selfRigidbody", &Plunger::_selfRigidbody);
    f.Field("_allowedColliders", &Plunger::_allowedColliders);
    f.Field("_source", &Plunger::_source);
    f.Field("_connectClip", &Plunger::_connectClip);
    f.Field("_disconnectClip", &Plunger::_disconnectClip);
  }

 private:
  void OnContact(const engine::Collision& collision);
  void OnGrabbed(const GrabData& grab);

  engine::Handle<CollisionObserver> _collisionObserver;
  engine::AssetRef<ConfigurableJointParameters> _connectParameters;
  engine::Handle<engine::Rigidbody> _selfRigidbody;
  engine::Handle<CollidersContainer> _allowedColliders;
  engine::Handle<engine::AudioSource> _source;
  engine::AssetRef<engine::AudioClip> _connectClip;
  engine::AssetRef<engine::AudioClip> _disconnectClip;
  IGrabbable* _grabbable = nullptr;
  engine::Handle<engine::ConfigurableJoint> connection;
  engine::Handle<engine::Transform> _lastHolder;
  engine::Handle<CollisionObserver> _observed;
  engine::SubscriptionToken _contactToken{}, _grabToken{};
};

}  // namespace bonebox
