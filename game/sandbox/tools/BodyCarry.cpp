#include "game/sandbox/tools/BodyCarry.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RagdollCharacterController.h"

namespace bonebox {

namespace {
constexpr float kSmallestError = 0.00001f;
}  // namespace

engine::Vector3 CarryVelocity(const engine::Rigidbody& body, const engine::Vector3& point, float gain) {
  const engine::Vector3 target = point + (body.position() - body.worldCenterOfMass());
  const engine::Vector3 error = target - body.position();
  return glm::length(error) > kSmallestError ? error * gain : engine::Vector3(0);
}

void KeepDownWhileCarried(RagdollCharacterController& character) {
  character.LoseBalanceImmediatly(false);
  character.ChangeCanStandUp(false);
}

void ReleaseCarried(RagdollCharacterController& character) { character.ChangeCanStandUp(true); }

}  // namespace bonebox
