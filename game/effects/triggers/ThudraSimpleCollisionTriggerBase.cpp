/*
 * Plays one collision effect on the main target, taking the component's position both as the hit
 * point and as the place where the target's velocity is sampled.
 */
#include "game/effects/triggers/ThudraSimpleCollisionTriggerBase.h"

#include "engine/core/Transform.h"

namespace bonebox {

void ThudraSimpleCollisionTriggerBase::TriggerSimpleCollision() {
  if (!PassesGate()) return;
  ThudraObjectBase* target = MainTarget();
  // The gate has already counted this callback.
  if (!target) return;
  const engine::Vector3 position = transform().position();
  InteractionData data;
  data.InteractionType = InteractionData::InteractionTypeCollision;
  data.Velocity = target->GetVelocityDataAtPoint(position).TotalPointVelocity();
  data.Point = position;
  data.CompositionValue = 1;
  ThudraManagerInstance::ProcessInteraction(data, target);
}

}  // namespace bonebox
