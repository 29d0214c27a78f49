#pragma once
// The entry through which everything that is not a physics contact plays effects: melee hits, ray
// weapons, shot and hit reactions, pierces, blood splatters. The caller describes the hit with an
// InteractionData and a ray hit (or the hit object itself); the trigger completes the data and
// hands it to the manager with the material or materials that answer. It keeps no state and is
// not subject to the per-step limit of the contact triggers.
//
// Hit-object answer: the hit object's material plays; the caller's tag mask picks its interactions.
// Source-object answer: the source object's material plays, with the hit material's tags.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/ThudraTags.h"

namespace bonebox {

class ThudraRaycastTrigger {
 public:
  static void Trigger(ThudraTagMask tagMask, const engine::RaycastHit& hit, const engine::Vector3& velocity,
                      engine::GameObject* fromObject, int32_t interactionType, bool useMaterialComposition);
  static void Trigger(IThudraObject* thudraObject, const engine::RaycastHit& hit, const engine::Vector3& velocity,
                      int32_t interactionType, bool useMaterialComposition);
  // Hit-object answer for a ray hit.
  static void Trigger(const IInteractionData& interactionData, const engine::RaycastHit& hit, bool useMaterialComposition);
  // Hit-object answer; the caller filled Point, Normal and OtherObject.
  static void Trigger(const IInteractionData& interactionData, IThudraObject* otherObject,
                      int32_t otherObjectPhysicsMaterialID, bool useMaterialComposition);
  // Source-object answer for a ray hit.
  static void Trigger(const IInteractionData& interactionData, const engine::RaycastHit& hit, IThudraObject* thudraObject,
                      bool useMaterialComposition);
  static void Trigger(const IInteractionData& interactionData, IThudraObject* sourceObject, IThudraObject* otherObject,
                      int32_t otherObjectPhysicsMaterialID, bool useMaterialComposition);

  // The same for hits of the flat world: point and normal lie in the plane (z = 0).
  static void Trigger2D(ThudraTagMask tagMask, const engine::RaycastHit2D& hit, const engine::Vector3& velocity,
                        engine::GameObject* fromObject, int32_t interactionType, bool useMaterialComposition);
  static void Trigger2D(IThudraObject* thudraObject, const engine::RaycastHit2D& hit, const engine::Vector3& velocity,
                        int32_t interactionType, bool useMaterialComposition);
  static void Trigger2D(const IInteractionData& interactionData, const engine::RaycastHit2D& hit,
                        bool useMaterialComposition);
  static void Trigger2D(const IInteractionData& interactionData, const engine::RaycastHit2D& hit,
                        IThudraObject* thudraObject, bool useMaterialComposition);

 private:
  // Point, normal, other object and composition 1 from the hit; gives the hit's Thudra object
  // and physics material id. False for a hit without a collider, which plays nothing.
  static bool CompleteFromHit(InteractionData& data, const engine::RaycastHit& hit, IThudraObject*& hitObject,
                              int32_t& physicsMaterialId);
  static bool CompleteFromHit(InteractionData& data, const engine::RaycastHit2D& hit, IThudraObject*& hitObject,
                              int32_t& physicsMaterialId);
  // The ray-hit forms of both worlds: complete the data from the hit, then answer for the hit
  // object (`withSource` false) or for the source object.
  template <class Hit>
  static void TriggerOnHit(const IInteractionData& interactionData, const Hit& hit, bool withSource,
                           IThudraObject* sourceObject, bool useMaterialComposition);
};

}  // namespace bonebox
