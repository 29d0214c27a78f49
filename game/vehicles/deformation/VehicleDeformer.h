#pragma once
// Dents a vehicle's meshes and colliders in crashes, shots and explosions and hands the damage on
// to its parts. Contacts and weapon requests become damage records in a queue; each physics step
// applies at most MaxContactPoints of them: vertices near the damage point move along the local
// damage force with a falloff curve (and noise), dented vertices are marked in the vertex colours
// (the vehicle paint reads them as a dent mask), damageable parts in range take the strongest hit
// of the step, moveable parts are shoved and detachable parts are loosened. Changed vertices are
// written to the meshes and colliders once per step.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/math/Color.h"
#include "game/vehicles/deformation/DamageData.h"

namespace engine {
class Mesh;
class Rigidbody;
}  // namespace engine

namespace bonebox {

namespace Korvel {
class DetachableObject;
class MoveableDO;
}  // namespace Korvel

// One dentable mesh: shown (with its own mesh copy) or only a collider's vertices.
struct DamageMeshData {
  engine::Handle<engine::Transform> Transform;
  engine::Handle<engine::MeshCollider> CollisionMesh;
  bool Damaged = false;
  std::vector<engine::Vector3> InitialVerts;
  std::vector<engine::Vector3> Verts;
  std::vector<engine::Color> Colors;
  engine::Mesh* Mesh = nullptr;  // the filter's own copy; none for a collider-only entry
  std::vector<uint32_t> Indices;  // the triangles the collider is rebuilt from
  engine::Vector3 BoundsMin{0};
  engine::Vector3 BoundsMax{0};
};

class VehicleDeformer : public engine::Component, public engine::ICollisionHandler {
 public:
  engine::Event<const DamageData&> OnDamageAction;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override { HandleContact(collision, false); }
  void OnCollisionStay(const engine::Collision& collision) override { HandleContact(collision, true); }

  // Queued as given, with no admission test; applied at a later physics step.
  void AddDamageToQueue(const DamageData& data) { _damageQueue.push_back(data); }
  void ChecDamageQueue();
  void CopySettings(const VehicleDeformer& other);

  engine::Transform* Center() const { return _center.Get(); }
  engine::Vector3 CenterPoint() const;
  size_t QueueCount() const { return _damageQueue.size(); }
  const std::vector<DamageMeshData>& DamageableMeshes() const { return _damageableMeshes; }
  // The falloff at a squared distance ratio (0 at the dent's centre, 1 at its edge).
  float Falloff(float ratio) const;

  // Settings, for vehicles assembled in code.
  void SetDamageFactor(float factor) { _damageFactor = factor; }
  void SetUseNoise(bool use) { _useNoise = use; }
  void SetCenter(engine::Transform* center) { _center = center; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Center", &VehicleDeformer::_center);
    f.Field("DamageFactor", &VehicleDeformer::_damageFactor);
    f.Field("MaxCollisionMagnitude", &VehicleDeformer::_maxCollisionMagnitude);
    f.Field("MaxImpulseMagnitude", &VehicleDeformer::_maxImpulseMagnitude);
    f.Field("MaxDeformRadiusInMaxMag", &VehicleDeformer::_maxDeformRadiusInMaxMag);
    f.Field("DeformMultiplier", &VehicleDeformer::_deformMultiplier);
    f.Field("DamageDistanceCurve", &VehicleDeformer::_damageDistanceCurve);
    f.Field("MaxContactPoints", &VehicleDeformer::_maxContactPoints);
    f.Field("MaxDamageQueueCount", &VehicleDeformer::_maxDamageQueueCount);
    f.Field("minRelativeMagnitude", &VehicleDeformer::_minRelativeMagnitude);
    f.Field("UseNoise", &VehicleDeformer::_useNoise);
    f.Field("NoiseSize", &VehicleDeformer::_noiseSize);
    f.Field("CalculateNormals", &VehicleDeformer::_calculateNormals);
    f.Field("IgnoreDeformMeshes", &VehicleDeformer::_ignoreDeformMeshes);
    f.Field("IgnoreDeformColliders", &VehicleDeformer::_ignoreDeformColliders);
    f.Field("IgnoreFindInChildsMeshesAndColliders", &VehicleDeformer::_ignoreRoots);
  }

 private:
  void HandleContact(const engine::Collision& collision, bool stay);
  void DoSetDamage(const DamageData& data);
  void FinalizeDamage();
  bool Ignored(const engine::Transform& t) const;
  void SetUp();

  engine::Handle<engine::Transform> _center;
  float _damageFactor = 1;
  float _maxCollisionMagnitude = 50;
  float _maxImpulseMagnitude = 35;
  float _maxDeformRadiusInMaxMag = 3;
  float _deformMultiplier = 0.3f;
  // (ratio, value) points, linear between them: full at the centre, none at the edge.
  std::vector<engine::Vector2> _damageDistanceCurve{{0, 1}, {1, 0}};
  int _maxContactPoints = 3;
  int _maxDamageQueueCount = 200;
  float _minRelativeMagnitude = 1;
  bool _useNoise = true;
  int _noiseSize = 10;
  bool _calculateNormals = true;
  std::vector<engine::Handle<engine::MeshFilter>> _ignoreDeformMeshes;
  std::vector<engine::Handle<engine::MeshCollider>> _ignoreDeformColliders;
  std::vector<engine::Handle<engine::Transform>> _ignoreRoots;

  bool _setUp = false;
  engine::Handle<engine::Rigidbody> _rb;
  float _initialMass = 0;
  std::vector<DamageMeshData> _damageableMeshes;
  std::vector<engine::Handle<Korvel::DetachableObject>> _detachableObjects;
  std::vector<DamageableObjectData> _damageableObjects;
  std::vector<engine::Handle<Korvel::MoveableDO>> _moveObjects;
  engine::Vector3 _localCenterPoint{0};
  std::deque<DamageData> _damageQueue;
};

}  // namespace bonebox
