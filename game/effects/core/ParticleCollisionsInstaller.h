#pragma once
// Lets particles hit the world. Particle systems ask one ray query for each moving particle with
// collision on; until something installs it they pass through everything, and no particle hit
// (blood on a wall, sparks off a car) plays its effects. This component sits on the application
// context, installs the query when it wakes and takes it away when it goes.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/ParticleSystem.h"

namespace bonebox {

class ParticleCollisionsInstaller : public engine::Component {
 public:
  // The first solid collider on a layer of `mask` along the segment (triggers are not hit).
  static bool RaycastSegment(engine::Vector3 from, engine::Vector3 to, int mask, engine::ParticleCollisionHit& hit);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace bonebox
