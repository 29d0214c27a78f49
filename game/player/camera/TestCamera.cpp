/*
 * Places its object in LateUpdate from two independent handles; an empty one leaves that half of
 * the pose unchanged.
 */
#include "game/player/camera/TestCamera.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void TestCamera::LateUpdate() {
  if (engine::Transform* source = _targetPosition.Get()) transform().SetPosition(source->position());
  if (engine::Transform* source = _targetRotation.Get()) transform().SetRotation(source->rotation());
}

ENGINE_REGISTER_COMPONENT(TestCamera, "bonebox.TestCamera")

}  // namespace bonebox
