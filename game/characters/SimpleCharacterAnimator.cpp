/*
 * Passes state changes to the animator held by the handle; when the handle yields none, the
 * request is dropped without an error.
 */
#include "game/characters/SimpleCharacterAnimator.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void SimpleCharacterAnimator::PlayState(const std::string& stateName, float crossTime, int layer) {
  if (engine::Animator* animator = _animator.Get()) animator->CrossFade(stateName, crossTime, layer);
}

ENGINE_REGISTER_COMPONENT(SimpleCharacterAnimator, "bonebox.SimpleCharacterAnimator")

}  // namespace bonebox
