#pragma once
// The early first-person walker of the prototypes (developer builds only): a rotation-locked body
// pushed along an orientation's forward and right by the "Horizontal" and "Vertical" axes, held
// under `moveSpeed` on the flat, with drag on the ground, less push in the air, and a jump key
// that works again after `jumpCooldown` seconds.
#if !defined(BONEBOX_RELEASE)

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

class OldPlayerMovement : public engine::Component {
 public:
  // The ground ray reaches this far beyond half the player's height.
  static constexpr float kGroundReach = 0.3f;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  bool Grounded() const { return grounded; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("moveSpeed", &OldPlayerMovement::moveSpeed);
    f.Field("groundDrag", &OldPlayerMovement::groundDrag);
    f.Field("jumpForce", &OldPlayerMovement::jumpForce);
    f.Field("jumpCooldown", &OldPlayerMovement::jumpCooldown);
    f.Field("airMultiplier", &OldPlayerMovement::airMultiplier);
    f.Field("walkSpeed", &OldPlayerMovement::walkSpeed);
    f.Field("sprintSpeed", &OldPlayerMovement::sprintSpeed);
    f.Field("jumpKey", &OldPlayerMovement::jumpKey);
    f.Field("playerHeight", &OldPlayerMovement::playerHeight);
    f.Field("whatIsGround", &OldPlayerMovement::whatIsGround);
    f.Field("orientation", &OldPlayerMovement::orientation);
  }

  float moveSpeed = 7;
  float groundDrag = 5;
  float jumpForce = 12;
  float jumpCooldown = 0.25f;
  float airMultiplier = 0.4f;
  float walkSpeed = 7;
  float sprintSpeed = 10;
  std::string jumpKey = "space";
  float playerHeight = 2;
  int whatIsGround = -1;
  engine::Handle<engine::Transform> orientation;

 private:
  void Jump();
  engine::Sequence ResetJump();

  bool readyToJump = true;
  bool grounded = false;
  float horizontalInput = 0;
  float verticalInput = 0;
  engine::Vector3 moveDirection{0};
  engine::Handle<engine::Rigidbody> rb;
};

}  // namespace bonebox

#endif
