#pragma once
// How the sandbox's hands carry a body, shared by the 3D move tool and the flat drag tool: the
// velocity that takes the body's centre of mass to a point, and a carried character kept down
// until it is let go.
#include "engine/math/Types.h"

namespace engine {
class Rigidbody;
}

namespace bonebox {

class RagdollCharacterController;

// The velocity that carries the body's centre of mass (not its origin) to `point`: the body's
// error from there times `gain` per second, none once within 0.00001.
engine::Vector3 CarryVelocity(const engine::Rigidbody& body, const engine::Vector3& point, float gain);

// A caught character falls at once, without agony, and may not stand up while carried.
void KeepDownWhileCarried(RagdollCharacterController& character);
// Let go: the character gets up again by its own balance.
void ReleaseCarried(RagdollCharacterController& character);

}  // namespace bonebox
