/*
 * Adds a detach sound and a set of colliders to a damageable part. The handling of damage is
 * inherited; the override of DoDeath is where the part's own reaction to its death comes in.
 */
#pragma once
// A bumper: a damageable part that falls off the car when it dies.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/vehicles/damage/DamageableObject.h"

namespace bonebox {

class PhysicalBumper : public Korvel::DamageableObject {
 public:
  CollidersContainer* GetCollidersContainer() const { return _collidersContainer.Get(); }
  void DoDeath() override;

  template <class L>
  static void DeclareFields(L& f) {
    Korvel::DamageableObject::DeclareFields(f);
    f.Field("_collidersContainer", &PhysicalBumper::_collidersContainer);
    f.Field("_detachSource", &PhysicalBumper::_detachSource);
    f.Field("_detachClip", &PhysicalBumper::_detachClip);
  }

 private:
  // The parts come in through the declared fields. GetCollidersContainer passes on whatever the
  // handle gives, so callers should check for null.
  engine::Handle<CollidersContainer> _collidersContainer;
  engine::Handle<engine::AudioSource> _detachSource;
  engine::AssetRef<engine::AudioClip> _detachClip;
};

}  // namespace bonebox
