/*
 * Holds the rules that interactions share: strength from velocity and normal, the key and
 * admission of continuous interactions, priority, and the lookup of an effects object from a game
 * object. GetKeyAndValidate folds the ids that identify a continuous interaction into one number
 * with cantorPairing, then asks the active manager whether that key is held or a slot is free.
 * Nothing is stored here; the slots and keys live in the manager.
 */
#include "game/effects/core/ThudraInteraction.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/core/ThudraManagerInstance.h"

namespace bonebox {
namespace {

int64_t IdOf(const engine::GameObject* object) { return object ? static_cast<int64_t>(object->GetInstanceID()) : 0; }

}  // namespace

float ThudraInteractionUtilities::GetCollisionIntensity(const InteractionData& data, float collisionNormalInfluence) {
  const float speed = glm::length(data.Velocity);
  float b = 1;
  if (data.Normal != engine::Vector3(0)) {
    // The guard avoids dividing by zero at rest; the result is then 0 whatever b is, because speed
    // multiplies it.
    const engine::Vector3 direction = speed > 0 ? data.Velocity / speed : engine::Vector3(0);
    const float c = std::fabs(glm::dot(direction, data.Normal));  // the normal as stored, not normalised
    // Velocity (3, -4, 0) on normal (0, 1, 0) has speed 5 and c = 0.8. With influence 1 a
    // collision gives 5 * 0.8 = 4 and another type 5 * 0.2 = 1; with influence 0 both give the
    // full 5.
    b = data.InteractionType == InteractionData::InteractionTypeCollision ? c : 1 - c;
  }
  return speed * (b + (1 - collisionNormalInfluence) * (1 - b));
}

int64_t ThudraInteractionUtilities::cantorPairing(int64_t k1, int64_t k2) {
  // The product of two consecutive integers is even, so halving it first keeps the division
  // exact; unsigned arithmetic makes the overflow wrap instead of being undefined.
  const uint64_t s = static_cast<uint64_t>(k1) + static_cast<uint64_t>(k2);
  // For k1 = 1, k2 = 2: s = 3 is odd, so 3 * (4 / 2) = 6, plus k2 gives 8. Swapping the inputs
  // gives 7, so order matters.
  const uint64_t product = (s % 2 == 0) ? (s / 2) * (s + 1) : s * ((s + 1) / 2);
  return static_cast<int64_t>(static_cast<uint64_t>(k2) + product);
}

bool ThudraInteractionUtilities::GetKeyAndValidate(const InteractionData& data, const engine::Object& interaction,
                                                   int64_t& key) {
  if (data.InteractionType == InteractionData::InteractionTypeCollision) {
    key = 0;
    return true;
  }
  const int64_t mask = data.TagMask ? static_cast<int64_t>(data.TagMask->Value()) : 0;
  // The same interaction, mask, type and object pair give the same key on every call, which lets a
  // later step renew the held result. A missing mask or object counts as 0.
  key = cantorPairing(static_cast<int64_t>(interaction.GetInstanceID()),
                      cantorPairing(mask, cantorPairing(data.InteractionType,
                                                        cantorPairing(IdOf(data.ThisObject.Get()), IdOf(data.OtherObject.Get())))));
  // A held key passes even when the slots are full, since renewing it takes no new slot.
  return ThudraManagerInstance::HasActiveContinuousInteractionWithKey(key) ||
         !ThudraManagerInstance::HasReachedContinuousInteractionLimit();
}

int32_t InteractionResultExtensions::GetPriority(const std::optional<int32_t>& priorityOverride, const IThudraObject* obj) {
  // An override wins whenever it is set, even if its value is 0.
  if (priorityOverride) return *priorityOverride;
  return obj ? obj->Priority() : 0;
}

IThudraObject* FindThudraObject(const engine::GameObject* object) {
  return object ? object->GetComponentInParent<IThudraObject>(true) : nullptr;
}

}  // namespace bonebox
