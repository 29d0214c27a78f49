/*
 * Declares a base class that owns the observer and its subscription, and reactions that differ in
 * what they do with a contact. A contact runs from the observer's event through the base's handler
 * into OnObservedCollision of the derived class. Setters of the painter, the destroyer and the
 * pusher only store values that are read when a contact comes, so they can be called at any time
 * before it. A class that overrides Awake, OnEnable or OnDisable has to call the base version to
 * keep the subscription working.
 */
#pragma once
// Small reactions to the contacts a collision observer relays, set up on templates: a blade-like
// painter that paints wounds on the characters it touches, cuts and hurts them; destroying
// oneself, freezing, pushing back; and softening a body's depenetration. Each listens to its
// observer (by default the one on its own object) while enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/painting/PaintDecal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/core/util/ForceParameters.h"
#include "game/effects/core/ThudraTags.h"
#include "game/entities/interactive/CollisionRelays.h"

namespace bonebox {

// Lets a class define its answer to a collision without dealing with observers; CollisionActor
// supplies the contacts.
class ICollisionActor {
 public:
  virtual ~ICollisionActor() = default;
  virtual void CollisionAction(const engine::Collision& collision) = 0;
};

// The shared part: the observer and the subscription that follows the enabled state.
class ObservedCollisionReaction : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Destroying after disabling is harmless, since the first OnDisable has already emptied
  // _subscribedTo.
  void OnDestroy() override { OnDisable(); }
  void SetCollisionObserver(CollisionObserver* observer);

 protected:
  virtual void OnObservedCollision(const engine::Collision& collision) = 0;
  // Ends the subscription while the component itself stays enabled; the next OnEnable subscribes
  // again.
  void StopObserving() { OnDisable(); }

  // Protected so that derived classes can list it in their DeclareFields. The base declares no
  // fields of its own, so a new reaction that leaves it out would not have its observer
  // serialized.
  engine::Handle<CollisionObserver> _collisionObserver;

 private:
  // The observer that issued _token, kept apart from _collisionObserver because that one can be
  // changed while subscribed.
  engine::Handle<CollisionObserver> _subscribedTo;
  engine::SubscriptionToken _token;
};

// Still abstract: a derived class implements CollisionAction and gets the subscription handling
// from the base.
class CollisionActor : public ObservedCollisionReaction, public ICollisionActor {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_collisionObserver", &CollisionActor::_collisionObserver);
  }

 protected:
  void OnObservedCollision(const engine::Collision& collision) override { CollisionAction(collision); }
};

class CollisionPainter : public ObservedCollisionReaction {
 public:
  // A fixed value reported to the effects in place of a measured speed. It fills all three
  // components, giving (100, 100, 100).
  static constexpr float kVelocity = 100;
  static constexpr int32_t kPriorityOverride = 100;

  // Replaces both lists; decals from an earlier call are not kept.
  void SetDecals(std::vector<engine::PaintDecal*> blood, std::vector<engine::PaintDecal*> cloth);
  // The first number is taken off the attachment of the part that is hit, the second off its
  // health through TakeDamage. Both are whole numbers, and the damage becomes a float only when it
  // is dealt.
  void SetCut(int detachValue, int damage) {
    _detachValue = detachValue;
    _damage = damage;
  }
  void SetTag(ThudraTag tag) { thudraTagMask = tag; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_collisionObserver", &CollisionPainter::_collisionObserver);
    f.Field("_bloodDecals", &CollisionPainter::_bloodDecals);
    f.Field("_clothDecals", &CollisionPainter::_clothDecals);
    f.Field("_detachValue", &CollisionPainter::_detachValue);
    f.Field("_damage", &CollisionPainter::_damage);
    f.Field("thudraTagMask", &CollisionPainter::thudraTagMask);
  }

 protected:
  void OnObservedCollision(const engine::Collision& collision) override;

 private:
  std::vector<engine::AssetRef<engine::PaintDecal>> _bloodDecals;
  std::vector<engine::AssetRef<engine::PaintDecal>> _clothDecals;
  int32_t _detachValue = 0;
  int32_t _damage = 0;
  ThudraTag thudraTagMask;
};

// Keep the numbers as they are: a field of this type is serialized, and stored data may hold them.
enum class DestroyAfterType : int32_t { Immediately = 0, AfterFixedUpdate = 1, EndOfFrame = 2, AfterTime = 3 };

// Reacts to one contact per enabling, because the handler unsubscribes before it does anything
// else.
class DestroySelfWhenCollided : public ObservedCollisionReaction {
 public:
  // Run at the first contact, before the destroy is asked for.
  engine::Event<> _doWhenStartDestroying;

  // The seconds matter only with AfterTime; the other types ignore them.
  void SetDestroyAfter(DestroyAfterType type, float seconds) {
    _destroyAfterType = type;
    _timeToDestroyAfterCollided = seconds;
  }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_collisionObserver", &DestroySelfWhenCollided::_collisionObserver);
    f.Field("_destroyAfterType", &DestroySelfWhenCollided::_destroyAfterType);
    f.Field("_timeToDestroyAfterCollided", &DestroySelfWhenCollided::_timeToDestroyAfterCollided);
  }

 protected:
  void OnObservedCollision(const engine::Collision& collision) override;

 private:
  engine::Sequence DestroyLater();

  DestroyAfterType _destroyAfterType = DestroyAfterType::Immediately;
  float _timeToDestroyAfterCollided = 0;
};

// Makes the target body kinematic at a contact, and nothing here turns that off again.
class FreezeWhenCollided : public ObservedCollisionReaction {
 public:
  // Besides finding the observer, fills an empty target with the rigidbody on the own object.
  void Awake() override;
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_targetRigidbody", &FreezeWhenCollided::_targetRigidbody);
    f.Field("_collisionObserver", &FreezeWhenCollided::_collisionObserver);
  }

 protected:
  void OnObservedCollision(const engine::Collision&) override;

 private:
  engine::Handle<engine::Rigidbody> _targetRigidbody;
};

// Pushes the other body, not its own. Without force parameters, or against a collider that has no
// rigidbody, it does nothing.
class HitForceCollisionApplyer : public ObservedCollisionReaction {
 public:
  void SetForceParameters(ForceParameters* parameters) { _forceParameters = engine::AssetRef<ForceParameters>(parameters, ""); }
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_forceParameters", &HitForceCollisionApplyer::_forceParameters);
    f.Field("_collisionObserver", &HitForceCollisionApplyer::_collisionObserver);
  }

 protected:
  void OnObservedCollision(const engine::Collision& collision) override;

 private:
  engine::AssetRef<ForceParameters> _forceParameters;
};

// Caps how fast the physics pushes this body out of what it overlaps.
class CollisionSoftener : public engine::Component {
 public:
  void OnEnable() override;
  // Only stores the values; the body receives the cap in OnEnable. Call this before enabling, or
  // enable again afterwards, for a change to take effect.
  void SetSoftening(engine::Rigidbody* body, float maxDepenetrationVelocity) {
    _rigidbody = body;
    _maxDepenetrationVelocity = maxDepenetrationVelocity;
  }
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &CollisionSoftener::_rigidbody);
    f.Field("_maxDepenetrationVelocity", &CollisionSoftener::_maxDepenetrationVelocity);
  }

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
  float _maxDepenetrationVelocity = 1;
};

}  // namespace bonebox
