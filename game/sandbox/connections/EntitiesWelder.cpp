/*
 * Casts rays from the player's view to take weld points and to pick out existing connections.
 * LateUpdate runs Aim, UpdateMarkers and AimAtConnection in that order, because UpdateMarkers
 * reads the hit and body that Aim has just stored. Weld does not use those stored results: it
 * casts its own ray through TryGetConnectPoint and keeps the pending point between two calls.
 * Every path that finishes or gives up a pair ends in Break, so the next Weld starts with a first
 * point again.
 */
#include "game/sandbox/connections/EntitiesWelder.h"

#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/InteractableObjectHigthlighter.h"
#include "game/entities/interactive/InteractableObjectPhysicalConnector.h"
#include "game/sandbox/connections/ConnectionChecks.h"
#include "game/sandbox/connections/PhysicalConnection.h"

namespace bonebox {

// LateUpdate does nothing while the tool is inactive, so a marker, line or highlight left on here
// would stay on. The pending point is dropped as well, so it cannot be joined to a point taken
// after the tool is picked up again.
void EntitiesWelder::Deactivate() {
  if (engine::Transform* marker = _weldPoint.Get()) marker->gameObject().SetActive(false);
  if (engine::GameObject* first = _weldConnectPoint.Get()) first->SetActive(false);
  if (engine::LineRenderer* line = _weldConnectLine.Get()) line->SetEnabled(false);
  ForgetConnection();
  HasDeleteConnectionChanged.Raise(false);
  Break();
  SandboxTool::Deactivate();
}

void EntitiesWelder::LateUpdate() {
  if (!IsActive()) return;
  ISandboxPlayer* player = Player();
  engine::Transform* eye = player ? player->CameraRoot() : nullptr;
  if (!eye) return;
  Aim(*eye);
  UpdateMarkers();
  AimAtConnection(*eye);
}

void EntitiesWelder::Aim(const engine::Transform& eye) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(eye.position(), eye.forward(), hit, _maxDistance, _layerMask,
                                engine::QueryTriggerInteraction::Ignore)) {
    _lastCatchedRigidbody = nullptr;
    HasWeldTargetChanged.Raise(false);
    return;
  }
  // Stored only on a hit: after a miss _hit keeps the older point, and UpdateMarkers reads it only
  // while a body is caught.
  _hit = hit;
  if (hit.collider && hit.collider->GetComponentInParent<InteractableObject>()) {
    _lastCatchedRigidbody = hit.rigidbody;
    HasWeldTargetChanged.Raise(true);
  }
  if (engine::Transform* marker = _weldPoint.Get()) {
    marker->SetPosition(hit.point);
    // The marker looks into the surface: on a wall with normal (0, 0, -1) its forward is (0, 0,
    // 1).
    marker->SetRotation(engine::math::LookRotation(-hit.normal));
  }
}

void EntitiesWelder::UpdateMarkers() {
  const bool aimed = _lastCatchedRigidbody.Get() != nullptr;
  if (engine::Transform* marker = _weldPoint.Get())
    if (marker->gameObject().activeSelf() != aimed) marker->gameObject().SetActive(aimed);
  engine::LineRenderer* line = _weldConnectLine.Get();
  if (!_firstConnectPoint) {
    if (engine::GameObject* first = _weldConnectPoint.Get()) first->SetActive(false);
    if (line) line->SetEnabled(false);
    return;
  }
  // Worked out anew each frame, so the line's start follows the first body if it moves after the
  // point was taken.
  const engine::Vector3 start = _firstConnectPoint->WorldConnectionPoint();
  if (engine::GameObject* first = _weldConnectPoint.Get()) first->transform().SetPosition(start);
  if (!line) return;
  line->SetEnabled(aimed);
  if (aimed) {
    line->SetPositionCount(2);
    line->SetPosition(0, start);
    line->SetPosition(1, _hit.point);
  }
}

void EntitiesWelder::AimAtConnection(const engine::Transform& eye) {
  engine::RaycastHit hit;
  PhysicalConnection* connection = nullptr;
  if (engine::Physics::Raycast(eye.position(), eye.forward(), hit, _maxDistance, _connectionLayerMask,
                               engine::QueryTriggerInteraction::Collide) && hit.collider)
    connection = hit.collider->GetComponentInParent<PhysicalConnection>();
  InteractableObject* entity = connection ? connection->GetComponent<InteractableObject>() : nullptr;
  if (!entity) {
    ForgetConnection();
    HasDeleteConnectionChanged.Raise(false);
    return;
  }
  // The highlight changes only when the aim moves to another connection; ForgetConnection has to
  // run before the assignment, since it takes the highlight off whatever the field still names.
  if (entity != _lastCatchedPhysicalConnection.Get()) {
    ForgetConnection();
    _lastCatchedPhysicalConnection = entity;
    InteractableObjectHigthlighter::HighlightInteraciveObject(entity, _deleteConnectionMaterial.get());
  }
  HasDeleteConnectionChanged.Raise(true);
}

void EntitiesWelder::ForgetConnection() {
  if (InteractableObject* entity = _lastCatchedPhysicalConnection.Get())
    InteractableObjectHigthlighter::UnhighlightInteractiveObject(entity, _deleteConnectionMaterial.get());
  _lastCatchedPhysicalConnection = nullptr;
}

void EntitiesWelder::DeleteConnection() {
  InteractableObject* entity = _lastCatchedPhysicalConnection.Get();
  if (!entity) return;
  if (auto* connection = entity->GetComponent<PhysicalConnection>()) connection->DestroySelf();
  // Cleared at once, so a second call before the next LateUpdate finds nothing to delete.
  _lastCatchedPhysicalConnection = nullptr;
}

std::optional<ConnectPoint> EntitiesWelder::TryGetConnectPoint(const engine::Vector3& position,
                                                               const engine::Vector3& direction) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(position, direction, hit, _maxDistance, _layerMask,
                                engine::QueryTriggerInteraction::Collide)) {
    engine::log::Info("Nothing to catch! Null RB");
    return std::nullopt;
  }
  if (!hit.rigidbody) {
    engine::log::Info("Nothing to catch! Collider has null RB");
    return std::nullopt;
  }
  InteractableObject* entity = hit.collider ? hit.collider->GetComponentInParent<InteractableObject>() : nullptr;
  if (!entity) return std::nullopt;
  ConnectPoint point;
  point.InteractableObject = entity;
  point.Rigidbody = hit.rigidbody;
  point.Collider = hit.collider;
  // Kept in the body's own space, so the point moves and turns with it: for an unturned, unscaled
  // body at (2, 0, 0), a hit at (3, 1, 0) is stored as (1, 1, 0).
  point.LocalConnectionPoint = hit.rigidbody->transform().InverseTransformPoint(hit.point);
  return point;
}

void EntitiesWelder::Weld() {
  ISandboxPlayer* player = Player();
  engine::Transform* eye = player ? player->CameraRoot() : nullptr;
  if (!eye) return;
  std::optional<ConnectPoint> point = TryGetConnectPoint(eye->position(), eye->forward());
  if (!_firstConnectPoint) {
    // A miss leaves this empty, so the next call counts as the first again.
    _firstConnectPoint = point;
    return;
  }
  _secondConnectPoint = point;
  // Aiming at nothing or at the first body again works as a cancel: the pending point is lost too,
  // not kept for another try.
  if (!point || point->Rigidbody.Get() == _firstConnectPoint->Rigidbody.Get()) {
    Break();
    return;
  }
  const PhysicalConnectionParameters* kind = _currentWeldMode == WeldMode::Rope ? _rope.get() : _beam.get();
  if (!kind) {
    engine::log::Error("[WELDER] No connection kind is set for this mode; nothing connected");
    Break();
    return;
  }
  CreatePhysicalConnection(*kind);
}

void EntitiesWelder::CreatePhysicalConnection(const PhysicalConnectionParameters& parameters) {
  if (_firstConnectPoint && _secondConnectPoint) {
    // The first point may have waited while its entity was destroyed.
    const std::string why = WhyConnectionRefused(*_firstConnectPoint, *_secondConnectPoint);
    if (why.empty()) {
      InteractableObjectPhysicalConnector::Connect(*_firstConnectPoint, *_secondConnectPoint, parameters);
    } else {
      engine::log::Warning("[WELDER] Nothing connected: " + why);
    }
  }
  Break();
}

void EntitiesWelder::Break() {
  _firstConnectPoint.reset();
  _secondConnectPoint.reset();
}

ENGINE_REGISTER_COMPONENT(EntitiesWelder, "bonebox.EntitiesWelder")

}  // namespace bonebox
