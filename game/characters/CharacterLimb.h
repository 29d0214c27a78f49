#pragma once
// The character's own arm or leg as a melee weapon. While a punch or kick window is open the
// combat part asks it, once a frame, whether its bodies sweep into something; the first contact
// switches a struck puppet to active and is announced once.
//
// A body strikes what lies within `kSweepDistance` of its colliders' bounding box, whichever way
// the rig's bone axes point (a fist in a punch leads with no fixed axis of its bone). Only bodies
// are struck: static ground and walls are not targets.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox {

struct LimbHit {
  engine::Vector3 point{0};
  engine::Vector3 normal{0};
  engine::Collider* collider = nullptr;
};

class CharacterLimb : public engine::Component {
 public:
  static constexpr float kSweepDistance = 0.1f;

  engine::Event<const LimbHit&> Hitted;

  void SetLimbRigidbodies(std::vector<engine::Rigidbody*> bodies);
  // One test of the limb's bodies in order; true (and Hitted raised) at the first that strikes
  // something outside `ignored` on the limb's layers.
  bool Hit(const CollidersContainer* ignored);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_limbRigidbodies", &CharacterLimb::_limbRigidbodies);
    f.Field("_layers", &CharacterLimb::_layers);
  }

 private:
  bool Sweep(engine::Rigidbody& body, const CollidersContainer* ignored, LimbHit& hit) const;

  std::vector<engine::Handle<engine::Rigidbody>> _limbRigidbodies;
  int _layers = ~0;
};

}  // namespace bonebox
