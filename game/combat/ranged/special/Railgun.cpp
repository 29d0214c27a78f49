/*
 * Fires a ray and shows it as beams that thin out over time. Shot casts, stretches every beam to
 * the end point, lights them all and then reports. From there each RailgunRay runs alone: Play
 * starts its countdown and Update narrows the line until it switches it off. Init also remembers
 * the muzzle's pose, which Restore applies again.
 */
#include "game/combat/ranged/special/Railgun.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void RailgunRay::Play() {
  engine::LineRenderer* ray = _ray.Get();
  if (!ray) return;
  // The floor of a millisecond keeps a zero duration from leaving the beam unlit, and it matches
  // the divisor in Update.
  _left = std::max(_duration, 1e-3f);
  ray->SetWidth(_width);
  ray->SetEnabled(true);
}

void RailgunRay::Update() {
  // Zero marks an idle beam, so Update costs nothing between shots.
  if (_left <= 0) return;
  _left -= engine::Time::deltaTime();
  engine::LineRenderer* ray = _ray.Get();
  if (!ray) return;
  if (_left <= 0) {
    _left = 0;
    ray->SetEnabled(false);
    return;
  }
  // The width shrinks linearly with the time left: a width of 0.2 over 0.5 seconds is 0.1 when
  // 0.25 seconds remain.
  ray->SetWidth(_width * _left / std::max(_duration, 1e-3f));
}

void Railgun::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  for (auto& reactor : Reactors)
    if (reactor) reactor->Init(this);
  _shotPose.Remember(_shotPosition.Get());
}

void Railgun::Dispose() {
  for (auto& reactor : Reactors)
    if (reactor) reactor->Dispose();
}

void Railgun::Shot() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;  // a gun without a muzzle has nowhere to shoot from
  Shot(muzzle->position(), muzzle->forward());
}

void Railgun::Shot(const engine::Vector3& position, const engine::Vector3& direction) {
  const float reach = _firearmParameters.ShotDistance;
  engine::RaycastHit hit;
  const bool reached = engine::Physics::Raycast(position, direction, hit, reach, _rayLayerMask);
  if (!reached) hit = engine::RaycastHit{};
  // The reset record has no usable point, so a miss computes its own end: from (0, 1, 0) along (0,
  // 0, 1) with a distance of 50 it is (0, 1, 50). This takes the direction to be of unit length.
  const engine::Vector3 end = reached ? hit.point : position + direction * reach;
  for (const auto& handle : _rays) {
    RailgunRay* beam = handle.Get();
    engine::LineRenderer* line = beam ? beam->Ray() : nullptr;
    if (!line) continue;
    line->SetPositionCount(2);
    // Each beam starts at its own object, not at the shot's position, so several beams can leave
    // different spots and meet at the end point.
    line->SetPosition(0, beam->transform().position());
    line->SetPosition(1, end);
  }
  // Lit only after the end points are set, so no beam shows the line of the previous shot.
  for (const auto& handle : _rays)
    if (RailgunRay* beam = handle.Get()) beam->Play();
  if (!Shoted.HasSubscribers()) return;
  Shoted.Raise(ShotData(hit, position, direction, hit.point, hit.normal, hit.collider, this));
}

void Railgun::Restore() {
  _shotPose.Restore(_shotPosition.Get());
}

ENGINE_REGISTER_COMPONENT(RailgunRay, "bonebox.RailgunRay")
ENGINE_REGISTER_TYPE(Railgun, "bonebox.Railgun", IInteractive<IInteractable>)

}  // namespace bonebox
