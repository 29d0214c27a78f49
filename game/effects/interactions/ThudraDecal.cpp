#include "game/effects/interactions/ThudraDecal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"
#include "game/effects/core/Extensions.h"
#include "game/effects/interactions/DecalInteractionResult.h"
#include "game/effects/interactions/ThudraDecalManager.h"

namespace bonebox {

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
