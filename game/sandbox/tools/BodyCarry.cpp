/*
 * Turns a carried body's distance from its goal into a velocity, and takes away and gives back a
 * character's leave to stand up.
 */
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
  const engine::Vector3 error = point - body.worldCenterOfMass();
  // With a gain of 20, a body 0.5 short of the point gets a speed of 10 towards it.
  return glm::length(error) > kSmallestError ? error * gain : engine::Vector3(0);
}

void KeepDownWhileCarried(RagdollCharacterController& character) {
  character.LoseBalanceImmediatly(false);
  character.ChangeCanStandUp(false);
}

void ReleaseCarried(RagdollCharacterController& character) { character.ChangeCanStandUp(true); }

}  // namespace bonebox
