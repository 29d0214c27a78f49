#include "game/player/legacy/PlayerController.h"

#include <glm/geometric.hpp>

#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterContracts.h"

namespace bonebox::legacy {

engine::Vector3 DirectionTowards(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 d = to - from;
  const float length = glm::length(d);
  return length > 0.00001f ? d / length : engine::Vector3(0);
}

bool PlayerController::CastAimRay(engine::RaycastHit& hit, engine::Vector3& aimPoint) const {
  engine::Camera* camera = _camera.Get();
  if (!camera) return false;
  const engine::Transform& view = camera->transform();
  const bool found = engine::Physics::Raycast(view.position(), view.forward(), hit, kAimDistance, _aimingLayerMask,
                                              engine::QueryTriggerInteraction::Ignore);
  aimPoint = found ? hit.point : view.position() + view.forward() * kAimDistance;
  return found;
}

void PlayerController::StartShooting(float firerate) {
  if (IsSequenceRunning(_shooting)) return;
  // A rate of zero or less takes the one shot and never repeats.
  const float period = firerate > 0 ? 60.0f / firerate : 0.0f;
  _shooting = StartSequence([](PlayerController* self, float seconds) -> engine::Sequence {
    for (;;) {
      self->FiringShot();
      if (seconds <= 0) co_return;
      co_await engine::WaitForSeconds(seconds);
    }
  }(this, period));
}

void PlayerController::ForgetShooting() {
  StopSequence(_shooting);
  _shooting = {};
}

void PlayerController::StopShooting() {
  ForgetShooting();
  if (IShooter* shooter = BindedShooter()) shooter->StopShooting();
}

}  // namespace bonebox::legacy
