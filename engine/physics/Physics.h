#pragma once
// Static access to the current engine's physics world: gravity, the layer matrix, ignored pairs
// and the scene queries. Casts skip colliders they start inside and sort hits by distance (ties
// by collider id); a miss returns false and leaves the hit empty.
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 1 << 2;  // layer 2, "ignore raycast"
  static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = 3.402823e38f;

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Fills `results` nearest first; returns how many it wrote.
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // `skipped`: every collider at or under it is left out (a character's own parts); they cost the
  // query nothing, where filtering the hits afterwards pays for each one.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal,
                         const Transform* skipped = nullptr);
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Fills `results` nearest first; returns how many it wrote.
  static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance = kInfinity,
                                int layerMask = kDefaultRaycastLayers,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation = Quaternion(1, 0, 0, 0), float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal,
                      const Transform* skipped = nullptr);
  static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                            float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // point1 and point2 are the centres of the capsule's end spheres.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Overlaps answer in collider creation order.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                           int layerMask = kAllLayers,
                                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Whether a box overlaps any collider; it fills the queries' scratch list, so a per-frame
  // placement check allocates nothing once warm.
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                       int layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask = kAllLayers,
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
