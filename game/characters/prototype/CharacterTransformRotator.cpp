/*
 * Flattens the line from root to target onto the ground and turns the root along it in LateUpdate,
 * once the frame's updates are done.
 */
#include "game/characters/prototype/CharacterTransformRotator.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void CharacterTransformRotator::LateUpdate() {
  engine::Transform* root = _root.Get();
  const engine::Transform* target = _target.Get();
  if (!root || !target) return;
  engine::Vector3 direction = target->position() - root->position();
  direction.y = 0;
  const float length = glm::length(direction);
  // The length test keeps a near-zero vector from being divided by its own length.
  direction = length > 0.00001f ? direction / length : engine::Vector3(0);
  const engine::Quaternion look = engine::math::LookRotation(direction, root->up());
  // With `lerp` at 10 and a physics step of 0.02, each frame covers 0.2 of the turn that remains.
  root->SetRotation(_smooth ? engine::math::Slerp(root->rotation(), look, engine::Time::fixedDeltaTime() * lerp) : look);
}

ENGINE_REGISTER_COMPONENT(CharacterTransformRotator, "bonebox.CharacterTransformRotator")
ENGINE_REGISTER_COMPONENT(AnimatorEventHandler, "bonebox.AnimatorEventHandler")

}  // namespace bonebox
