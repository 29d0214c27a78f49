#include "game/effects/interactions/ThudraDecal.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"
#include "game/effects/core/Extensions.h"
#include "game/effects/interactions/DecalInteractionResult.h"
#include "game/effects/interactions/ThudraDecalManager.h"

namespace bonebox {
namespace {

// Re-parenting divides the world scale by the parent's axis by axis, which only holds while the
// decal's axes lie along the parent's. Under an unevenly scaled parent (a ground slab, a plank)
// a decal turned to the surface would be stretched by the parent's long side into a band across
// the object; each of its axes instead gets the length that gives it its size in the world again.
void KeepWorldSize(engine::Transform& decal, float size) {
  const engine::Transform* parent = decal.parent();
  if (!parent) return;
  const engine::Vector3 parentScale = parent->lossyScale();
  engine::Vector3 scale(size);
  for (int axis = 0; axis < 3; ++axis) {
    engine::Vector3 unit(0);
    unit[axis] = 1;
    const float stretch = glm::length(parentScale * (decal.localRotation() * unit));
    if (stretch > 1e-6f) scale[axis] = size / stretch;
  }
  decal.SetLocalScale(scale);
}

}  // namespace

void ThudraDecal::Detach() {
  if (ThudraDecalManager* manager = parentObject.Get()) manager->RemoveDecal(this);
  parentObject = nullptr;
}

void ThudraDecal::Retrieve(int32_t priority) {
  Detach();
  ThudraDecalBase::Retrieve(priority);
}

void ThudraDecal::MakeAvailable() {
  Detach();
  ThudraDecalBase::MakeAvailable();
}

void ThudraDecal::SetupDecal(const DecalInteractionResult& interactionResult, const engine::Vector3& point,
                             const engine::Vector3& normal) {
  engine::Transform& t = transform();
  t.SetPosition(point + normal * _decalDistance);
  const float s = engine::GlobalRandom().Range(_decalScaleRange.x, _decalScaleRange.y);
  t.SetLocalScale(engine::Vector3(s));
  switch (_rotationMode) {
    case DecalRotationMode::AlignToNormalRandom: {
      const engine::Quaternion aligned = AlignmentAxisUtilities::GetRotationForAlignment(_axis, normal);
      const bool aroundY = _axis == AlignmentAxis::YDown || _axis == AlignmentAxis::YUp;
      const float turn = engine::GlobalRandom().Value() * 360.0f;
      t.SetRotation(aligned * engine::math::AngleAxis(turn, aroundY ? engine::Vector3(0, 1, 0) : engine::Vector3(0, 0, 1)));
      break;
    }
    case DecalRotationMode::AlignToNormalAndVelocity:
      t.SetRotation(AlignmentAxisUtilities::GetVelocityRotation(_axis, normal, interactionResult.OriginalData.Velocity));
      break;
    default:
      t.SetRotation(AlignmentAxisUtilities::GetRotationForAlignment(_axis, normal));
      break;
  }
  engine::GameObject* other = interactionResult.OriginalData.OtherObject.Get();
  if (_parentToObject && other) {
    t.SetParent(&other->transform(), true);
    KeepWorldSize(t, s);
    ThudraDecalManager* manager = Extensions::GetOrAddComponent<ThudraDecalManager>(*other, true);
    parentObject = manager;
    manager->AddDecal(this);
  } else {
    t.SetParent(OriginalParent(), true);
  }
  if (DecalPlaced.HasSubscribers()) DecalPlaced.Raise(*this);
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraDecal, "bonebox.ThudraDecal")
