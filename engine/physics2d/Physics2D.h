#pragma once
// Static access to the current engine's 2D world: gravity and ray queries. A ray reports the
// nearest collider on the mask (triggers included unless queriesHitTriggers is off); Box2D does
// not report a shape the ray starts inside.
#include <limits>

#include "engine/physics2d/Physics2DTypes.h"

namespace engine {

class Physics2D {
 public:
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but layer 2, "ignore raycast"

  static Vector2 gravity();
  static void SetGravity(const Vector2& g);
  static bool queriesHitTriggers() { return s_queriesHitTriggers; }
  static void SetQueriesHitTriggers(bool hit) { s_queriesHitTriggers = hit; }

  // An empty hit (false) on a miss or for a zero direction.
  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              int layerMask = kDefaultRaycastLayers);

 private:
  static inline bool s_queriesHitTriggers = true;
};

}  // namespace engine
