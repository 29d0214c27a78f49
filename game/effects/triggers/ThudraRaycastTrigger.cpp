#include "game/effects/triggers/ThudraRaycastTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics2d/Collider2D.h"
#include "game/effects/core/ThudraContacts.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/core/ThudraMaterial.h"

namespace bonebox {
namespace {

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

void PlayOnPrimary(const InteractionData& data, IThudraObject* object) {
  if (IsContinuous(data.InteractionType)) {
    ThudraManagerInstance::ProcessContinuousInteraction(data, object);
  } else {
    ThudraManagerInstance::ProcessInteraction(data, object);
  }
}

IThudraMaterial* MappedMaterial(int32_t physicsMaterialId) {
  IThudraMaterial* material = nullptr;
  if (ThudraManagerInstance::UseMaterialMapping()) ThudraManagerInstance::TryGetThudraMaterialFromMapping(physicsMaterialId, material);
  return material;
}

}  // namespace

bool ThudraRaycastTrigger::CompleteFromHit(InteractionData& data, const engine::RaycastHit& hit, IThudraObject*& hitObject,
                                           int32_t& physicsMaterialId) {
  hitObject = nullptr;
  physicsMaterialId = 0;
  if (!hit.collider) return false;
  engine::GameObject& object = hit.collider->gameObject();
  data.OtherObject = &object;
  data.Point = hit.point;
  data.Normal = hit.normal;
  data.CompositionValue = 1;
  hitObject = FindThudraObject(&object);
  if (ThudraManagerInstance::UseMaterialMapping()) physicsMaterialId = PhysicMaterialIdOf(hit.collider);
  return true;
}

bool ThudraRaycastTrigger::CompleteFromHit(InteractionData& data, const engine::RaycastHit2D& hit,
                                           IThudraObject*& hitObject, int32_t& physicsMaterialId) {
  hitObject = nullptr;
  physicsMaterialId = 0;
  if (!hit.collider) return false;
  engine::GameObject& object = hit.collider->gameObject();
  data.OtherObject = &object;
  data.Point = engine::Vector3(hit.point, 0);
  data.Normal = engine::Vector3(hit.normal, 0);
  data.CompositionValue = 1;
  hitObject = FindThudraObject(&object);
  if (ThudraManagerInstance::UseMaterialMapping()) physicsMaterialId = PhysicMaterialIdOf(hit.collider);
  return true;
}

void ThudraRaycastTrigger::Trigger2D(ThudraTagMask tagMask, const engine::RaycastHit2D& hit,
                                     const engine::Vector3& velocity, engine::GameObject* fromObject,
                                     int32_t interactionType, bool useMaterialComposition) {
  InteractionData data;
  data.InteractionType = interactionType;
  data.Velocity = velocity;
  data.TagMask = tagMask;
  data.ThisObject = fromObject;
  Trigger2D(data, hit, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger2D(IThudraObject* thudraObject, const engine::RaycastHit2D& hit,
                                     const engine::Vector3& velocity, int32_t interactionType,
                                     bool useMaterialComposition) {
  InteractionData data;
  data.InteractionType = interactionType;
  data.Velocity = velocity;
  if (thudraObject) data.ThisObject = &thudraObject->GetGameObject();
  Trigger2D(data, hit, thudraObject, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger2D(const IInteractionData& interactionData, const engine::RaycastHit2D& hit,
                                     bool useMaterialComposition) {
  InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  IThudraObject* hitObject = nullptr;
  int32_t physicsMaterialId = 0;
  if (!CompleteFromHit(data, hit, hitObject, physicsMaterialId)) return;
  Trigger(data, hitObject, physicsMaterialId, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger2D(const IInteractionData& interactionData, const engine::RaycastHit2D& hit,
                                     IThudraObject* thudraObject, bool useMaterialComposition) {
  InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  IThudraObject* hitObject = nullptr;
  int32_t physicsMaterialId = 0;
  if (!CompleteFromHit(data, hit, hitObject, physicsMaterialId)) return;
  Trigger(data, thudraObject, hitObject, physicsMaterialId, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger(ThudraTagMask tagMask, const engine::RaycastHit& hit, const engine::Vector3& velocity,
                                   engine::GameObject* fromObject, int32_t interactionType, bool useMaterialComposition) {
  InteractionData data;
  data.InteractionType = interactionType;
  data.Velocity = velocity;
  data.TagMask = tagMask;
  data.ThisObject = fromObject;
  Trigger(data, hit, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger(IThudraObject* thudraObject, const engine::RaycastHit& hit,
                                   const engine::Vector3& velocity, int32_t interactionType, bool useMaterialComposition) {
  InteractionData data;
  data.InteractionType = interactionType;
  data.Velocity = velocity;
  if (thudraObject) data.ThisObject = &thudraObject->GetGameObject();
  Trigger(data, hit, thudraObject, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger(const IInteractionData& interactionData, const engine::RaycastHit& hit,
                                   bool useMaterialComposition) {
  InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  IThudraObject* hitObject = nullptr;
  int32_t physicsMaterialId = 0;
  if (!CompleteFromHit(data, hit, hitObject, physicsMaterialId)) return;
  Trigger(data, hitObject, physicsMaterialId, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger(const IInteractionData& interactionData, IThudraObject* otherObject,
                                   int32_t otherObjectPhysicsMaterialID, bool useMaterialComposition) {
  const InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  if (otherObject && useMaterialComposition) {
    std::span<ThudraMaterialComposition> buffer = ThudraManagerInstance::MaterialCompositionBuffer();
    const int n = otherObject->GetMaterialCompositionNonAlloc(data.Point, buffer);
    for (int i = 0; i < n; ++i) {
      const ThudraMaterialComposition entry = buffer[static_cast<size_t>(i)];
      if (entry.CompositionValue <= 0 || !entry.Material) continue;
      InteractionData copy = data;
      copy.CompositionValue = entry.CompositionValue;
      Play(copy, *entry.Material, otherObject);
    }
    return;
  }
  if (otherObject) {
    PlayOnPrimary(data, otherObject);
    return;
  }
  if (IThudraMaterial* mapped = MappedMaterial(otherObjectPhysicsMaterialID)) Play(data, *mapped, nullptr);
}

void ThudraRaycastTrigger::Trigger(const IInteractionData& interactionData, const engine::RaycastHit& hit,
                                   IThudraObject* thudraObject, bool useMaterialComposition) {
  InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  IThudraObject* hitObject = nullptr;
  int32_t physicsMaterialId = 0;
  if (!CompleteFromHit(data, hit, hitObject, physicsMaterialId)) return;
  Trigger(data, thudraObject, hitObject, physicsMaterialId, useMaterialComposition);
}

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
      copy.TagMask = entry.Material->MaterialTagsMask();
      PlayOnPrimary(copy, sourceObject);
    }
    return;
  }
  if (otherObject) {
    IThudraMaterial* hitMaterial = otherObject->GetPrimaryMaterial(data.Point);
    if (!hitMaterial) hitMaterial = MappedMaterial(otherObjectPhysicsMaterialID);
    if (hitMaterial) data.TagMask = hitMaterial->MaterialTagsMask();
    PlayOnPrimary(data, sourceObject);
    return;
  }
  if (!ThudraManagerInstance::UseMaterialMapping()) return;
  if (IThudraMaterial* mapped = MappedMaterial(otherObjectPhysicsMaterialID)) data.TagMask = mapped->MaterialTagsMask();
  PlayOnPrimary(data, sourceObject);
}

}  // namespace bonebox
