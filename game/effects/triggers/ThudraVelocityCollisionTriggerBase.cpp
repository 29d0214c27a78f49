/*
 * Measures how much velocity the body lost in a collision and blends that with the relative
 * velocity of the two surfaces before the effect is played.
 */
#include "game/effects/triggers/ThudraVelocityCollisionTriggerBase.h"

#include <algorithm>

namespace bonebox {

void ThudraVelocityCollisionTriggerBase::Awake() { rigidbodyWrapper = ThudraRigidbodyWrapper(gameObject()); }

void ThudraVelocityCollisionTriggerBase::buildInteractionData(IThudraObject* target, const ThudraCollisionWrapper&,
                                                              const ThudraContactPoint& contact,
                                                              const VelocityData& myVelocityData,
                                                              const VelocityData& otherVelocityData,
                                                              const std::optional<ThudraTagMask>& tagMask,
                                                              float compositionValue) {
  // Now, after the collision; the target's own data is from before it (cached at the last step).
  const VelocityData present = rigidbodyWrapper.GetCurrentVelocityData(contact.Point);
  const engine::Vector3 relative = myVelocityData.TotalPointVelocity() - otherVelocityData.TotalPointVelocity();
  const engine::Vector3 change = myVelocityData.TotalPointVelocity() - present.TotalPointVelocity();
  // Outside 0 to 1 the blend would overshoot both velocities.
  const float t = std::clamp(_velocityChangeInfluence, 0.0f, 1.0f);
  // Along one axis, with 5 before, 2 now and the other side at rest, relative is 5 and change is
  // 3. Influence 0 gives 5, 0.5 gives 4 and 1 gives 3.
  const InteractionData data = collisionData(contact, relative + (change - relative) * t, tagMask, compositionValue);
  invokeTriggeredEvent(data, target);
  ThudraManagerInstance::ProcessInteraction(data, target);
}

}  // namespace bonebox
