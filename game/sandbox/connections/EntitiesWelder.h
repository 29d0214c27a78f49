#pragma once
// The sandbox tool that welds and ropes things together. After every frame while active it aims
// a ray along the view (marker on the surface, a line from a pending first point), then a second
// ray at the connections' triggers to highlight the connection that DeleteConnection would
// remove. Weld takes a point: the first one is kept pending, the second makes a connection of the
// current kind between the two bodies, through the connector.
//
// A pending point whose entity was destroyed in the meantime is never connected: both points are
// checked for live, distinct bodies first, and a refusal forgets both.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "game/core/catalogue/PhysicalConnectionParameters.h"
#include "game/entities/interactive/ConnectPoint.h"
#include "game/sandbox/mode/SandboxTool.h"

namespace bonebox {

class InteractableObject;

enum class WeldMode { Beam = 0, Rope = 1 };

class EntitiesWelder : public SandboxTool {
 public:
  engine::Event<bool> HasWeldTargetChanged;
  engine::Event<bool> HasDeleteConnectionChanged;

  void Deactivate() override;
  void SetMode(WeldMode mode) { _currentWeldMode = mode; }
  WeldMode CurrentWeldMode() const { return _currentWeldMode; }
  // Takes a point along the view; the second point on another body makes the connection.
  void Weld();
  // Removes the connection under the aim, if any.
  void DeleteConnection();
  // The point the ray from `position` along `direction` hits on an entity's body; none (logged
  // when nothing or a bodiless collider was hit) otherwise.
  std::optional<ConnectPoint> TryGetConnectPoint(const engine::Vector3& position, const engine::Vector3& direction);
  // Connects the two pending points with the kind, when both are live and distinct; then forgets them.
  void CreatePhysicalConnection(const PhysicalConnectionParameters& parameters);
  // Forgets the pending points.
  void Break();

  bool HasPendingPoint() const { return _firstConnectPoint.has_value(); }
  InteractableObject* LastCatchedPhysicalConnection() const { return _lastCatchedPhysicalConnection.Get(); }

  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    SandboxTool::DeclareFields(f);
    f.Field("_weldPoint", &EntitiesWelder::_weldPoint);
    f.Field("_weldConnectPoint", &EntitiesWelder::_weldConnectPoint);
    f.Field("_weldConnectLine", &EntitiesWelder::_weldConnectLine);
    f.Field("_deleteConnectionMaterial", &EntitiesWelder::_deleteConnectionMaterial);
    f.Field("_beam", &EntitiesWelder::_beam);
    f.Field("_rope", &EntitiesWelder::_rope);
    f.Field("_maxDistance", &EntitiesWelder::_maxDistance);
    f.Field("_layerMask", &EntitiesWelder::_layerMask);
    f.Field("_connectionLayerMask", &EntitiesWelder::_connectionLayerMask);
  }

 private:
  void Aim(const engine::Transform& eye);
  void UpdateMarkers();
  void AimAtConnection(const engine::Transform& eye);
  void ForgetConnection();

  engine::Handle<engine::Transform> _weldPoint;
  engine::Handle<engine::GameObject> _weldConnectPoint;
  engine::Handle<engine::LineRenderer> _weldConnectLine;
  engine::AssetRef<engine::Material> _deleteConnectionMaterial;
  engine::AssetRef<PhysicalConnectionParameters> _beam;
  engine::AssetRef<PhysicalConnectionParameters> _rope;
  float _maxDistance = 30.0f;
  int _layerMask = -1;
  int _connectionLayerMask = 0;

  engine::RaycastHit _hit;
  engine::Handle<engine::Rigidbody> _lastCatchedRigidbody;
  engine::Handle<InteractableObject> _lastCatchedPhysicalConnection;
  std::optional<ConnectPoint> _firstConnectPoint;
  std::optional<ConnectPoint> _secondConnectPoint;
  WeldMode _currentWeldMode = WeldMode::Beam;
};

}  // namespace bonebox
