#include "game/sandbox2d/Sandbox2DRigidbodyFixer.h"

#include "engine/serialization/Registration.h"
#include "game/sandbox2d/Sandbox2DPlane.h"

namespace bonebox {

void Sandbox2DRigidbodyFixer::FixedUpdate() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  const engine::Vector3 position = body->position();
  if (position.z != kSandbox2DPlaneZ) body->SetPosition(engine::Vector3(position.x, position.y, kSandbox2DPlaneZ));
  // Without its depth speed the step that follows leaves the body on the plane, not one step off.
  const engine::Vector3 velocity = body->velocity();
  if (velocity.z != 0) body->SetVelocity(engine::Vector3(velocity.x, velocity.y, 0));
}

ENGINE_REGISTER_COMPONENT(Sandbox2DRigidbodyFixer, "bonebox.Sandbox2DRigidbodyFixer")

}  // namespace bonebox
