/*
 * Moves a rigid body from keyboard input, split between two callbacks. Update checks the ground,
 * reads input, starts jumps, caps the speed and sets the drag; FixedUpdate turns the stored axes
 * into a force. The grounded flag links them: it gates jumping and selects both drag and push
 * strength.
 */
#include "game/player/standalone/PlayerMovementTutorial.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void PlayerMovementTutorial::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = rb.Get()) body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezeRotation);
  readyToJump = true;
}

void PlayerMovementTutorial::Update() {
  // The ray starts at the transform's position, taken as mid-body: height 2 gives 2 * 0.5 + 0.3 =
  // 1.3 downwards.
  grounded = engine::Physics::Raycast(transform().position(), engine::Vector3(0, -1, 0), GroundRayLength(playerHeight), whatIsGround);
  MyInput();
  SpeedControl();
  if (engine::Rigidbody* body = rb.Get()) body->SetDrag(grounded ? groundDrag : 0);
}

void PlayerMovementTutorial::MyInput() {
  horizontalInput = engine::Input::GetAxisRaw("Horizontal");
  verticalInput = engine::Input::GetAxisRaw("Vertical");
  // GetKey reads a held key, so holding it jumps again once grounded and cooled down.
  if (engine::Input::GetKey(jumpKey) && readyToJump && grounded) {
    readyToJump = false;
    Jump();
    StartSequence(ResetJumpAfter(jumpCooldown));
  }
}

engine::Sequence PlayerMovementTutorial::ResetJumpAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  ResetJump();
}

void PlayerMovementTutorial::FixedUpdate() {
  engine::Rigidbody* body = rb.Get();
  engine::Transform* facing = orientation.Get();
  if (!body || !facing) return;
  moveDirection = facing->forward() * verticalInput + facing->right() * horizontalInput;
  const float length = glm::length(moveDirection);
  // Normalising keeps diagonal input (length about 1.41) from pushing harder; the threshold avoids
  // dividing by zero without input.
  const engine::Vector3 direction = length > 0.00001f ? moveDirection / length : engine::Vector3(0);
  body->AddForce(direction * moveSpeed * 10.0f * (grounded ? 1.0f : airMultiplier), engine::ForceMode::Force);
}

// The horizontal speed is capped; falling and jumping keep their speed.
void PlayerMovementTutorial::SpeedControl() {
  engine::Rigidbody* body = rb.Get();
  if (!body) return;
  const engine::Vector3 velocity = body->velocity();
  const engine::Vector3 flat(velocity.x, 0, velocity.z);
  if (glm::length(flat) <= moveSpeed) return;
  // With a cap of 7, a flat velocity of (6, 0, 8) has length 10 and becomes (4.2, 0, 5.6).
  const engine::Vector3 capped = glm::normalize(flat) * moveSpeed;
  body->SetVelocity(engine::Vector3(capped.x, velocity.y, capped.z));
}

void PlayerMovementTutorial::Jump() {
  engine::Rigidbody* body = rb.Get();
  if (!body) return;
  const engine::Vector3 velocity = body->velocity();
  // Clearing the vertical speed first keeps an earlier fall or rise from changing the jump's
  // strength.
  body->SetVelocity(engine::Vector3(velocity.x, 0, velocity.z));
  body->AddForce(transform().up() * jumpForce, engine::ForceMode::Impulse);
}

ENGINE_REGISTER_COMPONENT(PlayerMovementTutorial, "bonebox.PlayerMovementTutorial")

}  // namespace bonebox
