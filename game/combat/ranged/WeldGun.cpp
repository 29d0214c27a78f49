/*
 * Joins two physics bodies with one pull and release of the trigger. Shot casts a ray and keeps
 * the first point, Tick redraws the line and the beam's guide transforms towards the current aim
 * while that point is held, and StopShooting casts again, joins the points if their bodies differ
 * and clears both through Break. Whether firstConnectPoint holds a value decides what Tick and
 * StopShooting do. _raycastHit is shared scratch that TryGetConnectPoint and Tick both overwrite,
 * so a ConnectPoint carries its own copy of what it needs.
 */
#include "game/combat/ranged/WeldGun.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/combat/ranged/RangedSounds.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/InteractableObjectPhysicalConnector.h"
#include "game/sandbox/connections/ConnectionChecks.h"

namespace bonebox {

void WeldGun::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  _shotPose.Remember(_shotPosition.Get());
}

void WeldGun::Shot() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;  // a gun without a muzzle has nowhere to shoot from
  Shot(muzzle->position(), muzzle->forward());
}

void WeldGun::Shot(const engine::Vector3& position, const engine::Vector3& direction) {
  // The result replaces any point already held, so a miss leaves the gun holding nothing.
  firstConnectPoint = TryGetConnectPoint(position, direction);
  if (!firstConnectPoint) return;
  ShowCatch(true);
  PlayRangedClip(_gunSource, _catchClip);
}

std::optional<ConnectPoint> WeldGun::TryGetConnectPoint(const engine::Vector3& position, const engine::Vector3& direction) {
  if (!engine::Physics::Raycast(position, direction, _raycastHit, _firearmParameters.ShotDistance, _rayLayerMask)) {
    _raycastHit = engine::RaycastHit{};
    engine::log::Info("Nothing to catch! Null RB");
    return std::nullopt;
  }
  engine::Rigidbody* body = _raycastHit.collider ? _raycastHit.collider->attachedRigidbody() : nullptr;
  if (!body) {
    engine::log::Info("Nothing to catch! Collider has null RB");
    return std::nullopt;
  }
  // Only an entity's body can be linked: a connection belongs to the entities it joins.
  InteractableObject* entity = _raycastHit.collider->GetComponentInParent<InteractableObject>();
  if (!entity) return std::nullopt;
  ConnectPoint point;
  point.InteractableObject = entity;
  point.Rigidbody = body;
  point.Collider = _raycastHit.collider;
  // Kept in the body's space so the point follows the body until release: for an unturned,
  // unscaled body at (2,0,0), a hit at (2,1,0) is stored as (0,1,0) and means (5,1,0) once the
  // body is at (5,0,0).
  point.LocalConnectionPoint = body->transform().InverseTransformPoint(_raycastHit.point);
  return point;
}

// Dispose and StopInteract end here too, so putting the gun away with a point held can still make
// a link.
void WeldGun::StopShooting() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (firstConnectPoint && muzzle) {
    secondConnectPoint = TryGetConnectPoint(muzzle->position(), muzzle->forward());
    if (secondConnectPoint && secondConnectPoint->Rigidbody.Get() != firstConnectPoint->Rigidbody.Get())
      CreatePhysicalConnection();
    PlayRangedClip(_gunSource, _stopClip);
  }
  Break();
}

const PhysicalConnectionParameters* WeldGun::CurrentConnection() const {
  switch (_currentConnectType) {
    case ConnectType::Cabel: return _cableConnectParameters.get();
    case ConnectType::Spring: return _springConnectParameters.get();
    case ConnectType::Rope: break;
  }
  // Rope lands here, and so would a value outside the enum; the result is null when that kind's
  // asset is unset, which the caller checks.
  return _ropeConnectParameters.get();
}

void WeldGun::CreatePhysicalConnection() {
  const PhysicalConnectionParameters* kind = CurrentConnection();
  if (!kind) {
    engine::log::Error("[WELD GUN] No connection is set for this kind of link; nothing joined");
    return;
  }
  // The first point may have waited while its entity went.
  const std::string why = WhyConnectionRefused(*firstConnectPoint, *secondConnectPoint);
  if (!why.empty()) {
    engine::log::Warning("[WELD GUN] Nothing joined: " + why);
    return;
  }
  InteractableObjectPhysicalConnector::Connect(*firstConnectPoint, *secondConnectPoint, *kind);
}

void WeldGun::Break() {
  firstConnectPoint.reset();
  secondConnectPoint.reset();
  // The connecting line is not touched here: Tick switches it off on its next run, once it finds
  // no first point.
  ShowCatch(false);
}

void WeldGun::ShowCatch(bool shown) {
  if (engine::ParticleSystem* particle = _shotParticle.Get()) particle->gameObject().SetActive(shown);
  if (BezierLine* beam = Ray.Get()) {
    if (shown)
      beam->Activate();
    else
      beam->Deactivate();
  }
}

void WeldGun::Tick() {
  engine::LineRenderer* link = _connectRenderer.Get();
  if (!firstConnectPoint) {
    if (link && link->enabled()) link->SetEnabled(false);
    return;
  }
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;
  const engine::Vector3 from = muzzle->position();
  const engine::Vector3 forward = muzzle->forward();
  const bool reached = engine::Physics::Raycast(from, forward, _raycastHit, _firearmParameters.ShotDistance, _rayLayerMask);
  if (!reached) _raycastHit = engine::RaycastHit{};
  // Any collider the ray meets ends the line, even one with no body to join; with no hit the aim
  // is one unit ahead of the muzzle.
  const engine::Vector3 aim = reached && _raycastHit.collider ? _raycastHit.point : from + forward;
  if (link) {
    link->SetPositionCount(2);
    link->SetPosition(0, firstConnectPoint->WorldConnectionPoint());
    link->SetPosition(1, aim);
    link->SetEnabled(true);
  }
  // With an aim 6 units away, RayNear sits 3 units out, RayMiddle 4 and RayEnd at the aim itself.
  const float d = glm::length(aim - from);
  if (engine::Transform* p = RayStart.Get()) p->SetPosition(from);
  if (engine::Transform* p = RayNear.Get()) p->SetPosition(from + forward * d * 0.5f);
  if (engine::Transform* p = RayMiddle.Get()) p->SetPosition(from + forward * d / 1.5f);
  if (engine::Transform* p = RayEnd.Get()) p->SetPosition(aim);
}

ENGINE_REGISTER_TYPE(WeldGun, "bonebox.WeldGun", IInteractive<IInteractable>)

}  // namespace bonebox
