#pragma once
// The circular saw ("CIRCULAR SAW"): while it runs, every contact of its blade is a hit for the
// hit reactors of its template (Hitted with the contact's point and normal and the other
// collider); stopped, its blade hurts nothing. TOGGLE switches it; the maniac switches it on and
// off itself. Running spins the blade and plays the motor; stopping leaves the blade at its
// angle. It never hits by swinging. It is a component of its template, listed among the
// interactives by reference, so that the template's TOGGLE action can name it.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/CollisionRelays.h"
#include "game/entities/interactive/MeleeContracts.h"
#include "game/entities/props/ComponentInteractive.h"
#include "game/entities/props/SimpleMotors.h"

namespace bonebox {

class CircularSaw : public ComponentInteractive, public IHittable, public IToggle {
 public:
  std::string_view Name() const override { return "CIRCULAR SAW"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;

  engine::Rigidbody* Rigidbody() const override { return _rigidbody.Get(); }
  bool Hit(const CollidersContainer*) override { return false; }

  bool IsActive() const override { return _isActive; }
  void Activate() override;
  void Deactivate() override;
  void Toggle() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &CircularSaw::_rigidbody);
    f.Field("_hitColliders", &CircularSaw::_hitColliders);
    f.Field("_collisionObserver", &CircularSaw::_collisionObserver);
    f.Field("_rotator", &CircularSaw::_rotator);
    f.Field("_source", &CircularSaw::_source);
    f.Field("Reactors", &CircularSaw::Reactors);
  }

  std::vector<std::unique_ptr<IReactor<IHittable>>> Reactors;

 private:
  void OnContact(const engine::Collision& collision);

  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<CollidersContainer> _hitColliders;
  engine::Handle<CollisionObserver> _collisionObserver;
  engine::Handle<SimpleRotator> _rotator;
  engine::Handle<engine::AudioSource> _source;
  bool _isActive = false;
  engine::Handle<CollisionObserver> _observed;
  engine::SubscriptionToken _contactToken{};
};

}  // namespace bonebox
