/*
 * Turns a described hit into effects. The ray-hit overloads of both worlds build or take
 * interaction data and meet in TriggerOnHit, which fills in the hit's details and forwards to one
 * of the two Trigger overloads that take objects directly. Those two decide which material and
 * tags apply: from the object's composition, from the object itself, or from the physics material
 * mapping. The Play helpers then choose between the manager's continuous and one-shot calls. Work
 * is done on local copies, so the caller's data is never changed.
 */
#include "game/effects/triggers/ThudraRaycastTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics2d/Collider2D.h"
#include "game/effects/core/ThudraContacts.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/core/ThudraMaterial.h"

namespace bonebox {
namespace {

// The one test that separates looping types from one-shots; both play helpers ask it, so a new
// looping type added here reaches both.
bool IsContinuous(int32_t type) {
  return type == InteractionData::InteractionTypeSlide || type == InteractionData::InteractionTypeRoll;
}

// Slides and rolls go through the continuous path, so that their looping effects end when the
// caller stops reporting them; everything else is a one-shot.
void Play(const InteractionData& data, IThudraMaterial& material, IThudraObject* object) {
  if (IsContinuous(data.InteractionType)) {
    ThudraManagerInstance::ProcessContinuousInteraction(data, material, object);
  } else {
    ThudraManagerInstance::ProcessInteraction(data, material, object);
  }
}

// Makes the same split as Play but names no material, so the choice of material is left to the
// manager and the object passed in.
void PlayOnPrimary(const InteractionData& data, IThudraObject* object) {
  if (IsContinuous(data.InteractionType)) {
    ThudraManagerInstance::ProcessContinuousInteraction(data, object);
  } else {
    ThudraManagerInstance::ProcessInteraction(data, object);
  }
}

// Null when mapping is switched off or the lookup leaves the pointer unset. Callers treat both
// cases alike, as no material known.
IThudraMaterial* MappedMaterial(int32_t physicsMaterialId) {
  IThudraMaterial* material = nullptr;
  if (ThudraManagerInstance::UseMaterialMapping()) ThudraManagerInstance::TryGetThudraMaterialFromMapping(physicsMaterialId, material);
  return material;
}

}  // namespace

namespace {

// Holds only what the caller knows before the hit is read; Point, Normal, OtherObject and
// CompositionValue are filled later by CompleteFrom.
InteractionData CallerData(ThudraTagMask tagMask, const engine::Vector3& velocity, engine::GameObject* fromObject,
                           int32_t interactionType) {
  InteractionData data;
  data.InteractionType = interactionType;
  data.Velocity = velocity;
  data.TagMask = tagMask;
  data.ThisObject = fromObject;
  return data;
}

// TagMask is left at its default because in the source-object answer the tags come from the hit
// material. If no hit material is found, that default is what reaches the manager.
InteractionData SourceData(IThudraObject* thudraObject, const engine::Vector3& velocity, int32_t interactionType) {
  InteractionData data;
  data.InteractionType = interactionType;
  data.Velocity = velocity;
  // A null source leaves ThisObject unset instead of being dereferenced.
  if (thudraObject) data.ThisObject = &thudraObject->GetGameObject();
  return data;
}

// Point, normal, other object and composition 1 from a hit of either world.
template <class C>
IThudraObject* CompleteFrom(InteractionData& data, const C& collider, const engine::Vector3& point,
                            const engine::Vector3& normal, int32_t& physicsMaterialId) {
  engine::GameObject& object = collider.gameObject();
  // These assignments replace whatever the caller's data held in the same fields, so the hit wins.
  // The composition value of 1 stands unless a composition loop later sets one for each entry.
  data.OtherObject = &object;
  data.Point = point;
  data.Normal = normal;
  data.CompositionValue = 1;
  // With mapping off the id stays at the 0 set by CompleteFromHit, which does no harm because
  // MappedMaterial does not use the id then either.
  if (ThudraManagerInstance::UseMaterialMapping()) physicsMaterialId = PhysicMaterialIdOf(&collider);
  return FindThudraObject(&object);
}

}  // namespace

// Both outputs are written on each path, so after a false result the caller holds a null object
// and id 0 rather than stale values.
bool ThudraRaycastTrigger::CompleteFromHit(InteractionData& data, const engine::RaycastHit& hit, IThudraObject*& hitObject,
                                           int32_t& physicsMaterialId) {
  physicsMaterialId = 0;
  hitObject = hit.collider ? CompleteFrom(data, *hit.collider, hit.point, hit.normal, physicsMaterialId) : nullptr;
  return hit.collider != nullptr;
}

bool ThudraRaycastTrigger::CompleteFromHit(InteractionData& data, const engine::RaycastHit2D& hit,
                                           IThudraObject*& hitObject, int32_t& physicsMaterialId) {
  physicsMaterialId = 0;
  // The flat hit is widened to three dimensions so that both worlds share CompleteFrom: a point
  // (2, 3) becomes (2, 3, 0).
  hitObject = hit.collider ? CompleteFrom(data, *hit.collider, engine::Vector3(hit.point, 0),
                                          engine::Vector3(hit.normal, 0), physicsMaterialId)
                           : nullptr;
  return hit.collider != nullptr;
}

// withSource is passed apart from sourceObject so that a null source still selects the
// source-object answer; testing the pointer instead would silently switch such a call to the
// hit-object answer.
template <class Hit>
void ThudraRaycastTrigger::TriggerOnHit(const IInteractionData& interactionData, const Hit& hit, bool withSource,
                                        IThudraObject* sourceObject, bool useMaterialComposition) {
  InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  IThudraObject* hitObject = nullptr;
  int32_t physicsMaterialId = 0;
  // hitObject may still be null after a true result, when a collider was hit but no Thudra object
  // was found for it. The mapping by physics material covers that case.
  if (!CompleteFromHit(data, hit, hitObject, physicsMaterialId)) return;
  if (withSource) {
    Trigger(data, sourceObject, hitObject, physicsMaterialId, useMaterialComposition);
  } else {
    Trigger(data, hitObject, physicsMaterialId, useMaterialComposition);
  }
}

void ThudraRaycastTrigger::Trigger2D(ThudraTagMask tagMask, const engine::RaycastHit2D& hit,
                                     const engine::Vector3& velocity, engine::GameObject* fromObject,
                                     int32_t interactionType, bool useMaterialComposition) {
  TriggerOnHit(CallerData(tagMask, velocity, fromObject, interactionType), hit, false, nullptr, useMaterialComposition);
}

// The object serves twice here: it becomes ThisObject in the data and it is the one that plays the
// effect.
void ThudraRaycastTrigger::Trigger2D(IThudraObject* thudraObject, const engine::RaycastHit2D& hit,
                                     const engine::Vector3& velocity, int32_t interactionType,
                                     bool useMaterialComposition) {
  TriggerOnHit(SourceData(thudraObject, velocity, interactionType), hit, true, thudraObject, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger2D(const IInteractionData& interactionData, const engine::RaycastHit2D& hit,
                                     bool useMaterialComposition) {
  TriggerOnHit(interactionData, hit, false, nullptr, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger2D(const IInteractionData& interactionData, const engine::RaycastHit2D& hit,
                                     IThudraObject* thudraObject, bool useMaterialComposition) {
  TriggerOnHit(interactionData, hit, true, thudraObject, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger(ThudraTagMask tagMask, const engine::RaycastHit& hit, const engine::Vector3& velocity,
                                   engine::GameObject* fromObject, int32_t interactionType, bool useMaterialComposition) {
  TriggerOnHit(CallerData(tagMask, velocity, fromObject, interactionType), hit, false, nullptr, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger(IThudraObject* thudraObject, const engine::RaycastHit& hit,
                                   const engine::Vector3& velocity, int32_t interactionType, bool useMaterialComposition) {
  TriggerOnHit(SourceData(thudraObject, velocity, interactionType), hit, true, thudraObject, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger(const IInteractionData& interactionData, const engine::RaycastHit& hit,
                                   bool useMaterialComposition) {
  TriggerOnHit(interactionData, hit, false, nullptr, useMaterialComposition);
}

// Tries three answers in order: each material of the hit object's composition, the hit object with
// the manager choosing the material, and the mapped material when there is no object.
void ThudraRaycastTrigger::Trigger(const IInteractionData& interactionData, IThudraObject* otherObject,
                                   int32_t otherObjectPhysicsMaterialID, bool useMaterialComposition) {
  const InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  if (otherObject && useMaterialComposition) {
    std::span<ThudraMaterialComposition> buffer = ThudraManagerInstance::MaterialCompositionBuffer();
    // Only the first n entries of the manager's buffer belong to this query; anything after them
    // must not be read.
    const int n = otherObject->GetMaterialCompositionNonAlloc(data.Point, buffer);
    for (int i = 0; i < n; ++i) {
      const ThudraMaterialComposition entry = buffer[static_cast<size_t>(i)];
      // Entries without weight or material are skipped and the others are not rescaled. With
      // weights 0.7, 0 and 0.3, where the last has no material, one effect plays at 0.7.
      if (entry.CompositionValue <= 0 || !entry.Material) continue;
      InteractionData copy = data;
      copy.CompositionValue = entry.CompositionValue;
      Play(copy, *entry.Material, otherObject);
    }
    // Ends here even if no entry was usable, so an empty composition plays nothing and does not
    // fall back to the answers below.
    return;
  }
  if (otherObject) {
    PlayOnPrimary(data, otherObject);
    return;
  }
  // There is no object to pass, so the mapped material plays with a null object. Without a mapped
  // material nothing plays.
  if (IThudraMaterial* mapped = MappedMaterial(otherObjectPhysicsMaterialID)) Play(data, *mapped, nullptr);
}

void ThudraRaycastTrigger::Trigger(const IInteractionData& interactionData, const engine::RaycastHit& hit,
                                   IThudraObject* thudraObject, bool useMaterialComposition) {
  TriggerOnHit(interactionData, hit, true, thudraObject, useMaterialComposition);
}

// The hit side supplies only tags and weights here; each play call goes to sourceObject. With
// composition on, the source therefore plays once for each usable hit material.
void ThudraRaycastTrigger::Trigger(const IInteractionData& interactionData, IThudraObject* sourceObject,
                                   IThudraObject* otherObject, int32_t otherObjectPhysicsMaterialID,
                                   bool useMaterialComposition) {
  InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  if (otherObject && useMaterialComposition) {
    std::span<ThudraMaterialComposition> buffer = ThudraManagerInstance::MaterialCompositionBuffer();
    const int n = otherObject->GetMaterialCompositionNonAlloc(data.Point, buffer);
    for (int i = 0; i < n; ++i) {
      const ThudraMaterialComposition entry = buffer[static_cast<size_t>(i)];
      if (entry.CompositionValue <= 0 || !entry.Material) continue;
      InteractionData copy = data;
      copy.CompositionValue = entry.CompositionValue;
      // Replaces the caller's mask, so that the source's interactions are picked by the surface of
      // this entry.
      copy.TagMask = entry.Material->MaterialTagsMask();
      PlayOnPrimary(copy, sourceObject);
    }
    return;
  }
  if (otherObject) {
    IThudraMaterial* hitMaterial = otherObject->GetPrimaryMaterial(data.Point);
    // The mapping is asked only when the object names no material at this point. If that fails
    // too, the caller's mask stays and the source still plays.
    if (!hitMaterial) hitMaterial = MappedMaterial(otherObjectPhysicsMaterialID);
    if (hitMaterial) data.TagMask = hitMaterial->MaterialTagsMask();
    PlayOnPrimary(data, sourceObject);
    return;
  }
  // With neither a hit object nor mapping nothing plays. With mapping on but no material for this
  // id, the source plays with the caller's own mask.
  if (!ThudraManagerInstance::UseMaterialMapping()) return;
  if (IThudraMaterial* mapped = MappedMaterial(otherObjectPhysicsMaterialID)) data.TagMask = mapped->MaterialTagsMask();
  PlayOnPrimary(data, sourceObject);
}

}  // namespace bonebox
