#pragma once
// What a walking character is doing this frame, as its footsteps and animator read it. The
// walker works it out from its flags every frame; it never reports Straifing itself.
namespace bonebox {

enum class MovementState : int { Standing = 0, Walking = 1, Crouching = 2, Straifing = 3, Falling = 4, Jumping = 5 };

}  // namespace bonebox
