#pragma once
// A keyboard-driven rigid-body walker: the raw Horizontal and Vertical axes push the body along
// an orientation's forward and right, drag holds it on the ground, its horizontal speed is capped,
// and the jump key jumps it when it stands on ground and its cool-down has run out.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

class PlayerMovementTutorial final : public engine::Component {
 public:
  // The ground ray reaches this far below half the body's height.
  static constexpr float kGroundReach = 0.3f;

  void ResetJump() { readyToJump = true; }
  // Length of the ground ray for a body of the given height.
  static float GroundRayLength(float playerHeight) { return playerHeight * 0.5f + kGroundReach; }
  bool Grounded() const { return grounded; }
  bool ReadyToJump() const { return readyToJump; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("moveSpeed", &PlayerMovementTutorial::moveSpeed);
    f.Field("groundDrag", &PlayerMovementTutorial::groundDrag);
    f.Field("jumpForce", &PlayerMovementTutorial::jumpForce);
    f.Field("jumpCooldown", &PlayerMovementTutorial::jumpCooldown);
    f.Field("airMultiplier", &PlayerMovementTutorial::airMultiplier);
    f.Field("jumpKey", &PlayerMovementTutorial::jumpKey);
    f.Field("playerHeight", &PlayerMovementTutorial::playerHeight);
    f.Field("whatIsGround", &PlayerMovementTutorial::whatIsGround);
    f.Field("orientation", &PlayerMovementTutorial::orientation);
  }

  // For walkers assembled in code.
  void SetTuning(float speed, float drag, float jump, float cooldown, float air) {
    moveSpeed = speed;
    groundDrag = drag;
    jumpForce = jump;
    jumpCooldown = cooldown;
    airMultiplier = air;
  }
  void SetGround(float height, int layers) {
    playerHeight = height;
    whatIsGround = layers;
  }
  void SetOrientation(engine::Transform* facing) { orientation = facing; }

 private:
  void MyInput();
  void SpeedControl();
  void Jump();
  engine::Sequence ResetJumpAfter(float seconds);

  float moveSpeed = 7;
  float groundDrag = 5;
  float jumpForce = 6;
  float jumpCooldown = 0.25f;
  float airMultiplier = 0.4f;
  bool readyToJump = false;
  std::string jumpKey = "space";
  float playerHeight = 2;
  int whatIsGround = -1;
  bool grounded = false;
  engine::Handle<engine::Transform> orientation;
  float horizontalInput = 0;
  float verticalInput = 0;
  engine::Vector3 moveDirection{0};
  engine::Handle<engine::Rigidbody> rb;
};

}  // namespace bonebox
