#pragma once
// The blow of a large character's area attack (a gorilla's slam, a giant's stomp) around one
// centre: light damage to everything in reach, an explosion push, a body torn apart when the blow
// lands right at its pelvis, and every ragdoll muscle in reach knocked loose, except on giants.
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "game/core/util/ForceParameters.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace bonebox {

class CollidersContainer;

struct AreaBlow {
  // The log line's prefix, followed directly by each struck body's name.
  std::string LogPrefix;
  engine::Vector3 Centre{0};
  float CastRadius = 1;
  int CastLayers = ~0;
  // Never struck: the attacker's own body.
  const CollidersContainer* Ignore = nullptr;
  float ExplosionRadius = 3;
  float UpwardsModifier = 0;
  const ForceParameters* Force = nullptr;
  // A pelvis nearer than this to the centre has its whole body torn into parts.
  float TearDistance = 2;

  // A character this large or larger (world scale x) keeps its muscles pinned.
  static constexpr float kGiantScale = 2;
  static constexpr float kMuscleUnpin = 1000000;
  static constexpr float kMusclePush = 100;

  void Strike() const;

 private:
  std::vector<engine::Collider*> CollidersInReach() const;
  void Push(engine::Rigidbody& body) const;
  void KnockMuscleLoose(engine::Rigidbody& body) const;
};

}  // namespace bonebox
