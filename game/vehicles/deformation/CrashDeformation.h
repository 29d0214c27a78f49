#pragma once
// What every crash deformer of a vehicle does: dents its meshes and colliders in crashes, shots
// and explosions and hands the damage on to its parts. Contacts and weapon requests become damage
// records in a queue; each physics step applies at most MaxContactPoints of them: vertices near
// the damage point move along the local damage force with a falloff curve (and noise), dented
// vertices are marked in the vertex colours (the vehicle paint reads them as a dent mask),
// damageable parts in range take the strongest hit of the step, moveable parts are shoved and
// detachable parts are loosened. Changed vertices are written to the meshes and colliders once per
// step. The game's own deformer and the car package's damage controller differ in a few rules,
// which are the virtual hooks below.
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

class CrashDeformation : public engine::Component, public engine::ICollisionHandler {
 public:
  engine::Event<const DamageData&> OnDamageAction;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override { HandleContact(collision, false); }
  void OnCollisionStay(const engine::Collision& collision) override { HandleContact(collision, true); }

  // Queued as given, with no admission test; applied at a later physics step.
  void AddDamageToQueue(const DamageData& data) { _damageQueue.push_back(data); }
  void ChecDamageQueue();

  // Where weapon dents are aimed; none aims them at the deformer's own position.
  virtual engine::Transform* Center() const { return nullptr; }
  engine::Vector3 CenterPoint() const;
  size_t QueueCount() const { return _damageQueue.size(); }
  const std::vector<DamageMeshData>& DamageableMeshes() const { return _damageableMeshes; }
  // The falloff at a squared distance ratio (0 at the dent's centre, 1 at its edge).
  float Falloff(float ratio) const;

  // Settings, for vehicles assembled in code.
  void SetDamageFactor(float factor) { _damageFactor = factor; }
  void SetUseNoise(bool use) { _useNoise = use; }

  // A contact of the vehicle's body, or of a loose part hanging on it, beginning or continuing.
  void HandleContact(const engine::Collision& collision, bool stay);

 protected:
  // A continuing contact slower than this is ignored before the gate.
  virtual float LeastContinuingSpeed() const = 0;
  // The vertex colour a dent leaves.
  virtual engine::Color DentColour() const = 0;
  virtual bool ResetsCentreOfMassOnDent() const = 0;
  // Told of each record a contact queued, and then of the contact's speed and impulse strength.
  virtual void ContactRecordQueued(const DamageData&) {}
  virtual void ContactQueued(float /*relativeSpeed*/, float /*impulse*/, bool /*stay*/) {}
  void CopyDeformSettings(const CrashDeformation& other);
  void SetUp();
  engine::Rigidbody* Body() const { return _rb.Get(); }
  float InitialMass() const { return _initialMass; }
  std::vector<DamageMeshData>& Meshes() { return _damageableMeshes; }
  std::vector<engine::Handle<Korvel::DetachableObject>>& DetachableObjects() { return _detachableObjects; }
  std::vector<DamageableObjectData>& DamageableObjects() { return _damageableObjects; }
  std::vector<engine::Handle<Korvel::MoveableDO>>& MoveObjects() { return _moveObjects; }

  float _damageFactor = 1;
  float _maxCollisionMagnitude = 50;
  float _maxImpulseMagnitude = 35;
  float _maxDeformRadiusInMaxMag = 3;
  float _deformMultiplier = 0.3f;
  // (ratio, value) points, linear between them: full at the centre, none at the edge.
  std::vector<engine::Vector2> _damageDistanceCurve{{0, 1}, {1, 0}};
  int _maxContactPoints = 3;
  int _maxDamageQueueCount = 200;
  bool _useNoise = true;
  int _noiseSize = 10;
  bool _calculateNormals = true;
  std::vector<engine::Handle<engine::MeshFilter>> _ignoreDeformMeshes;
  std::vector<engine::Handle<engine::MeshCollider>> _ignoreDeformColliders;
  std::vector<engine::Handle<engine::Transform>> _ignoreRoots;

 private:
  void DoSetDamage(const DamageData& data);
  void FinalizeDamage();
  bool Ignored(const engine::Transform& t) const;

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
