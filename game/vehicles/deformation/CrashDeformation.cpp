/*
 * Turns contacts and weapon requests into dents and part damage. Contacts pass a gate in
 * HandleContact and join the queue that AddDamageToQueue also feeds. ChecDamageQueue takes records
 * from the front, DoSetDamage moves vertices and gathers part damage in memory, and FinalizeDamage
 * writes the whole batch to meshes, colliders and parts. SetUp has to fill the mesh and part lists
 * before a record is applied. Records are in world space, vertices in the space of their own
 * transform.
 */
#include "game/vehicles/deformation/CrashDeformation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Noise.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/damage/DetachableObject.h"

namespace bonebox {
namespace {

constexpr float kTiny = 0.00001f;

engine::Vector3 ClampLength(const engine::Vector3& v, float maxLength) {
  const float length = glm::length(v);
  return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

// A vector no longer than kTiny comes back as zero. Its dot product is then zero too, which makes
// DoSetDamage drop a record without force.
engine::Vector3 SafeNormalize(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length > kTiny ? v / length : engine::Vector3(0);
}

// An empty list gives a box of zero size at the origin.
void Bounds(const std::vector<engine::Vector3>& verts, engine::Vector3& low, engine::Vector3& high) {
  low = high = engine::Vector3(0);
  if (verts.empty()) return;
  low = high = verts.front();
  for (const engine::Vector3& v : verts) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
}

}  // namespace

// The curve points must be sorted by rising x, since the first one at or past the ratio ends the
// search. Ratios outside the curve take the nearest end value, and an empty curve gives no dent at
// all. With the default curve, a vertex halfway to the edge has ratio 0.25, because distances are
// squared, and keeps 0.75 of the push.
float CrashDeformation::Falloff(float ratio) const {
  const auto& curve = _damageDistanceCurve;
  if (curve.empty()) return 0;
  if (ratio <= curve.front().x) return curve.front().y;
  for (size_t i = 1; i < curve.size(); ++i)
    if (ratio <= curve[i].x) {
      const engine::Vector2& a = curve[i - 1];
      const engine::Vector2& b = curve[i];
      // Two points with the same x form a step; taking the later value avoids a division by zero.
      return b.x > a.x ? a.y + (b.y - a.y) * (ratio - a.x) / (b.x - a.x) : b.y;
    }
  return curve.back().y;
}

bool CrashDeformation::Ignored(const engine::Transform& t) const {
  // The walk begins at the parent, so a listed root excludes what hangs below it. Empty handles
  // match nothing, because the pointer compared here is never null.
  for (engine::Transform* up = t.parent(); up; up = up->parent())
    for (const auto& root : _ignoreRoots)
      if (root.Get() == up) return true;
  return false;
}

void CrashDeformation::Start() { SetUp(); }

void CrashDeformation::SetUp() {
  // Runs once: a second pass would add every mesh and part again and so dent them twice.
  if (_setUp) return;
  _setUp = true;
  _rb = GetComponent<engine::Rigidbody>();
  _initialMass = _rb.Get() ? _rb.Get()->mass() : 0.0f;

  auto ignoredFilter = [this](engine::MeshFilter* filter) {
    return std::any_of(_ignoreDeformMeshes.begin(), _ignoreDeformMeshes.end(), [&](const auto& h) { return h.Get() == filter; });
  };
  auto ignoredCollider = [this](engine::MeshCollider* collider) {
    return std::any_of(_ignoreDeformColliders.begin(), _ignoreDeformColliders.end(),
                       [&](const auto& h) { return h.Get() == collider; });
  };

  for (engine::MeshFilter* filter : gameObject().GetComponentsInChildren<engine::MeshFilter>()) {
    if (ignoredFilter(filter) || Ignored(filter->transform())) continue;
    if (!filter->sharedMesh() || !filter->sharedMesh()->isReadable()) continue;
    // From here on the entry works on the filter's own copy, so dents stay off the shared mesh.
    // The readable test above comes first because the vertices are read back next.
    engine::Mesh* mesh = filter->mesh();
    DamageMeshData entry;
    entry.Transform = &filter->transform();
    entry.Mesh = mesh;
    entry.InitialVerts = mesh->vertices();
    entry.Verts = mesh->vertices();
    // White is the colour of an undented vertex; DoSetDamage overwrites it with DentColour.
    entry.Colors.assign(entry.Verts.size(), engine::Color(1, 1, 1, 1));
    mesh->SetColors(entry.Colors);
    entry.Indices = mesh->triangles();
    if (auto* collider = filter->GetComponent<engine::MeshCollider>(); collider && !ignoredCollider(collider)) {
      // The collider takes the shown mesh, so that dents change what the car collides with.
      collider->SetMesh(entry.Verts, entry.Indices);
      entry.CollisionMesh = collider;
    }
    Bounds(entry.Verts, entry.BoundsMin, entry.BoundsMax);
    _damageableMeshes.push_back(std::move(entry));
  }
  if (_damageableMeshes.empty())
    engine::log::Error("DeformMeshes not found (Maybe the 'Read/Write Enabled' checkbox is disabled)");

  // This pass must follow the filter pass, which has already claimed the colliders that share a
  // shown mesh. The remaining ones get entries without a Mesh or Colors, which is why later code
  // tests both. A collider whose filter was left out lands here too, unless it is excluded itself.
  for (engine::MeshCollider* collider : gameObject().GetComponentsInChildren<engine::MeshCollider>()) {
    if (ignoredCollider(collider) || Ignored(collider->transform()) || collider->vertices().empty()) continue;
    const bool stored = std::any_of(_damageableMeshes.begin(), _damageableMeshes.end(),
                                    [&](const DamageMeshData& e) { return e.CollisionMesh.Get() == collider; });
    if (stored) continue;
    DamageMeshData entry;
    entry.Transform = &collider->transform();
    entry.CollisionMesh = collider;
    entry.Verts = collider->vertices();
    entry.Indices = collider->indices();
    Bounds(entry.Verts, entry.BoundsMin, entry.BoundsMax);
    _damageableMeshes.push_back(std::move(entry));
  }

  for (auto* part : gameObject().GetComponentsInChildren<Korvel::DetachableObject>()) _detachableObjects.emplace_back(part);
  for (auto* part : gameObject().GetComponentsInChildren<Korvel::MoveableDO>(true)) _moveObjects.emplace_back(part);
  for (auto* part : gameObject().GetComponentsInChildren<Korvel::DamageableObject>()) _damageableObjects.emplace_back(part);

  engine::Vector3 sum(0);
  size_t count = 0;
  for (const DamageMeshData& entry : _damageableMeshes) {
    const engine::Vector3 offset = entry.Transform.Get() ? entry.Transform.Get()->localPosition() : engine::Vector3(0);
    for (const engine::Vector3& v : entry.Verts) sum += v + offset;
    count += entry.Verts.size();
  }
  // The mean is taken over vertices and not over volume, so finely modelled areas pull the centre
  // towards them. It is computed once, and later dents don't shift it.
  _localCenterPoint = count ? sum / static_cast<float>(count) : engine::Vector3(0);
}

engine::Vector3 CrashDeformation::CenterPoint() const { return transform().TransformPoint(_localCenterPoint); }

void CrashDeformation::FixedUpdate() { ChecDamageQueue(); }

void CrashDeformation::HandleContact(const engine::Collision& collision, bool stay) {
  // The limit is tested once per contact, before its records are added, so a contact that is let
  // in queues all its points. Weapon requests bypass it.
  if (static_cast<int>(_damageQueue.size()) > _maxDamageQueueCount) return;
  // The impulse is scaled down to be comparable with a speed: 20000 becomes 20, and anything above
  // 35000 stops at the default limit of 35.
  const float impulse = std::clamp(glm::length(collision.impulse) * 0.001f, 0.0f, _maxImpulseMagnitude);
  const float speed = glm::length(collision.relativeVelocity);
  if (stay && speed < LeastContinuingSpeed()) return;

  float massFactor = 1;
  engine::Rigidbody* own = _rb.Get();
  if (collision.rigidbody && !collision.rigidbody->isKinematic() && own && own->mass() > 0) {
    // Only much lighter bodies soften the dent: at a twentieth of the vehicle's mass the factor is
    // about 0.22, while at a fifth it is 1. Static and kinematic obstacles count in full.
    const float r = std::clamp(collision.rigidbody->mass() / own->mass(), 0.0f, 1.0f);
    massFactor = r <= 0.1f ? std::sqrt(r) : 1.0f;
  }
  // A first touch is judged by speed alone. A continuing one may also pass by its impulse, so a
  // slow but heavy squeeze still dents.
  if (std::max(speed, stay ? impulse : 0.0f) * _damageFactor <= 1) return;

  const int n = std::min(collision.contactCount(), _maxContactPoints);
  if (n <= 0) return;
  const engine::Vector3 center = CenterPoint();
  for (int i = 0; i < n; ++i) {
    const engine::ContactPoint& contact = collision.GetContact(i);
    DamageData data;
    data.DamagePoint = contact.point;
    data.MassFactor = massFactor;
    // Shares the part damage among the points of one contact: three points carry a third each.
    // Dent depth and radius don't use this value.
    data.DamageMultiplier = 1.0f / static_cast<float>(n);
    data.FromStayCollision = stay;
    if (!stay) {
      data.DamageForce = collision.relativeVelocity;
      data.SurfaceNormal = contact.normal;
    } else {
      // The stronger of the two measures supplies both force and normal, so that the pair stays
      // consistent.
      if (impulse > speed) {
        data.DamageForce = ClampLength(collision.impulse * 0.001f, _maxImpulseMagnitude);
        data.SurfaceNormal = SafeNormalize(collision.impulse);
      } else if (speed > impulse) {
        data.DamageForce = collision.relativeVelocity;
        data.SurfaceNormal = contact.normal;
      }
      // The push of a continuing contact always points into the vehicle.
      if (glm::dot(data.DamageForce, contact.point - center) > 0) {
        data.DamageForce = -data.DamageForce;
        // Force and normal turn together, which leaves their dot product, and with it the facing
        // term in DoSetDamage, unchanged.
        data.SurfaceNormal = -data.SurfaceNormal;
      }
    }
    _damageQueue.push_back(data);
    ContactRecordQueued(data);
  }
  ContactQueued(speed, impulse, stay);
  // A new contact applies a batch at once, while continuing ones wait for FixedUpdate. Older
  // records still go first.
  if (!stay) ChecDamageQueue();
}

void CrashDeformation::ChecDamageQueue() {
  if (_damageQueue.empty()) return;
  // Records can be queued before Start has run, and applying one needs the lists.
  SetUp();
  for (int i = 0; i < _maxContactPoints && !_damageQueue.empty(); ++i) {
    const DamageData data = _damageQueue.front();
    _damageQueue.pop_front();
    DoSetDamage(data);
  }
  // Once after the loop, so that several records touching one mesh cost a single upload and
  // collider rebuild.
  FinalizeDamage();
}

void CrashDeformation::DoSetDamage(const DamageData& data) {
  const engine::Vector3 force = ClampLength(data.DamageForce, _maxCollisionMagnitude);
  const engine::Vector3 direction = SafeNormalize(force);
  const float facing = std::clamp(glm::dot(data.SurfaceNormal, direction), 0.0f, 1.0f);
  const engine::Vector3 toCenter = SafeNormalize(CenterPoint() - data.DamagePoint);
  // Ranges from 0 to 0.6. A force along the normal and straight at the centre gives 1 * (1 + 1) *
  // 0.3 = 0.6; one along the normal but at right angles to the centre gives 0.3. A force against
  // the normal gives 0 and the record is dropped.
  const float strength = facing * (glm::dot(direction, toCenter) + 1) * 0.3f;
  if (strength <= 0.02f) return;

  const float power = glm::length(force) * _damageFactor * data.MassFactor;
  // The radius grows with power. With default settings and full mass, a force of 20 gives 3 * 20 /
  // 50 = 1.2.
  const float radius = _maxCollisionMagnitude > 0 ? _maxDeformRadiusInMaxMag * power / _maxCollisionMagnitude : 0.0f;
  const float radius2 = radius * radius;
  // Also protects the divisions by radius2 below.
  if (radius2 <= 0) return;
  const float dentScale = _damageFactor * strength * 0.01f;

  for (DamageMeshData& entry : _damageableMeshes) {
    engine::Transform* t = entry.Transform.Get();
    if (!t) continue;
    // Point and force are brought into the mesh's space once, which is cheaper than taking each
    // vertex out to world space.
    const engine::Vector3 p = t->InverseTransformPoint(data.DamagePoint);
    // A box of half-extent R around the point: every vertex within R of it lies inside.
    if (glm::any(glm::lessThan(entry.BoundsMax, p - radius)) || glm::any(glm::greaterThan(entry.BoundsMin, p + radius))) continue;
    const engine::Vector3 local = t->InverseTransformDirection(force);
    for (size_t v = 0; v < entry.Verts.size(); ++v) {
      engine::Vector3& x = entry.Verts[v];
      const engine::Vector3 offset = x - p;
      const float d2 = glm::dot(offset, offset);
      if (d2 >= radius2) continue;
      const float noise =
          _useNoise ? engine::math::PerlinNoise(static_cast<float>(_noiseSize) * x.x, static_cast<float>(_noiseSize) * x.y) + 0.5f
                    : 1.0f;
      // With the default settings, a force of 20 at strength 0.6 moves a vertex at the damage
      // point by 20 * 0.006 * 0.3 = 0.036 before noise. The push adds to earlier dents, so
      // repeated hits go deeper.
      x += local * dentScale * _deformMultiplier * Falloff(d2 / radius2) * noise;
      if (!entry.Colors.empty()) entry.Colors[v] = DentColour();
      entry.Damaged = true;
    }
  }

  for (DamageableObjectData& part : _damageableObjects) {
    Korvel::DamageableObject* object = part.DamageableObject.Get();
    if (!object || object->IsDead()) continue;
    const engine::Vector3 e = object->transform().TransformPoint(object->LocalCenterPoint());
    const engine::Vector3 offset = e - data.DamagePoint;
    const float d2 = glm::dot(offset, offset);
    // Only the largest value is remembered here; the part is hurt later, in FinalizeDamage.
    if (d2 < radius2) part.TrySetMaxDamage(strength * power * Falloff(d2 / radius2) * data.DamageMultiplier);
  }

  for (auto& handle : _moveObjects) {
    Korvel::MoveableDO* object = handle.Get();
    if (!object || object->IsDead()) continue;
    const engine::Vector3 e = object->transform().TransformPoint(object->LocalCenterPoint());
    const engine::Vector3 offset = e - data.DamagePoint;
    const float d2 = glm::dot(offset, offset);
    if (d2 >= radius2) continue;
    const engine::Vector3 local = object->transform().InverseTransformDirection(force);
    // The same push as a vertex at that place would get, without noise, so the part keeps up with
    // the metal around it.
    object->MoveObject(local * dentScale * Falloff(d2 / radius2) * _deformMultiplier);
  }

  for (auto& handle : _detachableObjects) {
    Korvel::DetachableObject* object = handle.Get();
    if (!object) continue;
    const engine::Vector3 p = object->transform().InverseTransformPoint(data.DamagePoint);
    for (const engine::Vector3& point : object->DamageCheckPoints()) {
      const engine::Vector3 offset = point - p;
      const float d2 = glm::dot(offset, offset);
      if (d2 < radius2) object->SetDamageForce(power * strength * Falloff(d2 / radius2));
    }
  }

  if (engine::Rigidbody* rb = _rb.Get(); rb && ResetsCentreOfMassOnDent()) rb->ResetCenterOfMass();
  // Raised once for each record that got past the early returns, before the changed meshes are
  // written. Listeners hear nothing of dropped records.
  OnDamageAction.Raise(data);
}

void CrashDeformation::FinalizeDamage() {
  for (DamageMeshData& entry : _damageableMeshes) {
    if (!entry.Damaged) continue;
    if (entry.Mesh) {
      // The new vertices must be in the mesh before its normals and bounds are recalculated from
      // them.
      entry.Mesh->SetVertices(entry.Verts);
      if (!entry.Colors.empty()) entry.Mesh->SetColors(entry.Colors);
      if (_calculateNormals) entry.Mesh->RecalculateNormals();
      entry.Mesh->RecalculateBounds();
    }
    // DoSetDamage skips meshes by this box, so it has to follow the moved vertices before the next
    // batch.
    Bounds(entry.Verts, entry.BoundsMin, entry.BoundsMax);
    if (engine::MeshCollider* collider = entry.CollisionMesh.Get())
      collider->SetMesh(entry.Verts, entry.Indices);
    entry.Damaged = false;
  }
  // Runs for every part even if no mesh changed, since a part can be in range when no vertex is.
  // Each call also clears the gathered damage for the next batch.
  for (DamageableObjectData& part : _damageableObjects) part.ApplyDamage();
}

// Copies the tuning values only. Ignore lists, collected meshes and parts, and queued records stay
// with their owner.
void CrashDeformation::CopyDeformSettings(const CrashDeformation& other) {
  _damageFactor = other._damageFactor;
  _maxCollisionMagnitude = other._maxCollisionMagnitude;
  _maxImpulseMagnitude = other._maxImpulseMagnitude;
  _maxDeformRadiusInMaxMag = other._maxDeformRadiusInMaxMag;
  _deformMultiplier = other._deformMultiplier;
  _damageDistanceCurve = other._damageDistanceCurve;
  _maxContactPoints = other._maxContactPoints;
  _maxDamageQueueCount = other._maxDamageQueueCount;
  _useNoise = other._useNoise;
  _noiseSize = other._noiseSize;
  _calculateNormals = other._calculateNormals;
}

}  // namespace bonebox
