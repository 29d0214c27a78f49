/*
 * Update samples the ground ray, axes and jump key and caps the speed; FixedUpdate turns the last
 * sampled axes into a push. A jump clears readyToJump until the ResetJump sequence sets it again.
 * Without a body nothing moves, and without an orientation there is no push.
 */
#include "game/entities/dev/OldPlayerMovement.h"

#if !defined(BONEBOX_RELEASE)

#include <glm/geometric.hpp>

#include "engine/core/Sequence.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void OldPlayerMovement::Start() {
  rb = GetComponent<engine::Rigidbody>();
  if (rb) rb->SetConstraints(rb->constraints() | engine::RigidbodyConstraints::FreezeRotation);
  readyToJump = true;
}

void OldPlayerMovement::Update() {
  // With a height of 2 the ray is 1.3 long, counted from the transform's position.
  grounded = engine::Physics::Raycast(transform().position(), engine::Vector3(0, -1, 0), playerHeight * 0.5f + kGroundReach,
                                      whatIsGround);
  horizontalInput = engine::Input::GetAxisRaw("Horizontal");
  verticalInput = engine::Input::GetAxisRaw("Vertical");
  if (engine::Input::GetKey(jumpKey) && readyToJump && grounded) {
    // Cleared before the jump so a held key cannot jump again next frame, while the ray still
    // reaches the ground.
    readyToJump = false;
    Jump();
    StartSequence(ResetJump());
  }
  if (!rb) return;
  const engine::Vector3 velocity = rb->velocity();
  // Height is left out so the cap does not slow a fall: (6, -3, 8) capped at 7 becomes (4.2, -3,
  // 5.6).
  const engine::Vector3 flat(velocity.x, 0, velocity.z);
  if (glm::length(flat) > moveSpeed) {
    const engine::Vector3 limited = glm::normalize(flat) * moveSpeed;
    rb->SetVelocity({limited.x, velocity.y, limited.z});
  }
  rb->SetDrag(grounded ? groundDrag : 0);
}

void OldPlayerMovement::FixedUpdate() {
  if (!rb || !orientation) return;
  moveDirection = orientation->forward() * verticalInput + orientation->right() * horizontalInput;
  // Normalizing a zero vector would give NaN.
  if (glm::length(moveDirection) < 1e-6f) return;
  const float push = moveSpeed * 10 * (grounded ? 1 : airMultiplier);
  rb->AddForce(glm::normalize(moveDirection) * push, engine::ForceMode::Force);
}

void OldPlayerMovement::Jump() {
  if (!rb) return;
  const engine::Vector3 velocity = rb->velocity();
  // Vertical speed is dropped first so a fall does not weaken the jump.
  rb->SetVelocity({velocity.x, 0, velocity.z});
  rb->AddForce(transform().up() * jumpForce, engine::ForceMode::Impulse);
}

engine::Sequence OldPlayerMovement::ResetJump() {
  co_await engine::WaitForSeconds(jumpCooldown);
  readyToJump = true;
}

ENGINE_REGISTER_COMPONENT(OldPlayerMovement, "bonebox.OldPlayerMovement")

}  // namespace bonebox

#endif
