/*
 * Undoes the damage the inherited deformer has done to the car, and keeps a ring of recent
 * contacts for debugging. RestoreCar is the way in: it cancels a run in progress, then either
 * repairs everything within the call or starts a sequence that spreads the work over frames. Both
 * paths push vertex lists to the render mesh and the collider through SetMeshVertices. The smooth
 * path may hold the body kinematic, so finishing, restarting and disabling each hand it back to
 * the physics.
 */
#include "game/vehicles/deformation/VehicleDamageController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/damage/DetachableObject.h"

namespace bonebox::Korvel {
namespace {

const engine::Vector3 kUp(0, 1, 0);

}  // namespace

// The curve is rebuilt from the other's keys. The logging switch is not copied, so each car keeps
// its own.
void VehicleDamageController::CopySettings(const VehicleDamageController& other) {
  CopyDeformSettings(other);
  _moveCarWhileRestoring = other._moveCarWhileRestoring;
  _smoothMeshRestore = other._smoothMeshRestore;
  _smoothRestoreSpeed = other._smoothRestoreSpeed;
  _smoothRestoreCurve = engine::AnimationCurve(other._smoothRestoreCurve.keys());
}

void VehicleDamageController::ContactRecordQueued(const DamageData& data) {
  if (!_enableLogAndGizmo) return;
  // The index moves before the write, so it names the newest record. The first contact lands in
  // slot 1, and after slot 19 the count returns to 0 and overwrites the oldest.
  _currentGizmoIndex = (_currentGizmoIndex + 1) % kGizmoSlots;
  _gizmosData[static_cast<size_t>(_currentGizmoIndex)] = GizmoData{data.DamagePoint, data.SurfaceNormal, data.DamageForce};
}

void VehicleDamageController::ContactQueued(float relativeSpeed, float impulse, bool stay) {
  if (!_enableLogAndGizmo) return;
  // A continuing contact logs the larger of the two values, a new one its speed: with speed 3 and
  // impulse 8, a staying contact logs 8 and a first touch logs 3.
  if (relativeSpeed > impulse || !stay) engine::log::Infof("relativeVelocity {}", relativeSpeed);
  else engine::log::Infof("impuls {}", impulse);
}

bool VehicleDamageController::IsRestoring() const { return IsSequenceRunning(_restore); }

void VehicleDamageController::RestoreCar() {
  SetUp();
  // Read before the stop and the clearing of the handles, which leave nothing to ask.
  const bool wasRestoring = IsSequenceRunning(_restore);
  StopAllSequences();
  _restore = _lift = {};
  // A smooth restore stopped half-way holds the body kinematic: give it back to the physics.
  if (wasRestoring)
    if (engine::Rigidbody* body = Body()) body->SetIsKinematic(false);
  if (_smoothMeshRestore) _restore = StartSequence(SmoothRestore());
  else ForcedRestore();
}

// A disabled car must not stay kinematic. Dents that were half eased out stay as the last frame
// left them.
void VehicleDamageController::OnDisable() {
  if (!IsSequenceRunning(_restore)) return;
  StopAllSequences();
  _restore = _lift = {};
  if (engine::Rigidbody* body = Body()) body->SetIsKinematic(false);
}

engine::Quaternion VehicleDamageController::LevelRotation() const {
  const engine::Quaternion rotation = transform().rotation();
  engine::Vector3 forward = rotation * engine::Vector3(0, 0, 1);
  forward.y = 0;
  // This compares a squared length, so the flattened heading counts as missing below 0.0001.
  if (glm::dot(forward, forward) < 1e-8f) {
    // Nose straight up or down: the heading is where the roof points.
    forward = rotation * kUp;
    forward.y = 0;
    // Nose and roof are at right angles and cannot both be vertical, so the identity only serves a
    // degenerate rotation.
    if (glm::dot(forward, forward) < 1e-8f) return engine::Quaternion(1, 0, 0, 0);
  }
  // Yaw alone is rebuilt, measured from +z toward +x: a heading of (1, 0, 0) gives atan2(1, 0), a
  // quarter turn about the up axis.
  return glm::angleAxis(std::atan2(forward.x, forward.z), kUp);
}

// Pushes an entry's current vertices out. The mesh and the collider are tested apart, since an
// entry may have only one of them. The bounds must follow the vertices, or culling would go by the
// old shape.
void VehicleDamageController::SetMeshVertices(DamageMeshData& entry) {
  if (entry.Mesh) {
    entry.Mesh->SetVertices(entry.Verts);
    if (_calculateNormals) entry.Mesh->RecalculateNormals();
    entry.Mesh->RecalculateBounds();
  }
  if (engine::MeshCollider* collider = entry.CollisionMesh.Get()) collider->SetMesh(entry.Verts, entry.Indices);
}

void VehicleDamageController::SetAllMeshesToInitial() {
  // Collider-only entries keep their dents: nothing recorded what they looked like.
  for (DamageMeshData& entry : Meshes()) {
    if (!entry.Mesh || entry.InitialVerts.size() != entry.Verts.size()) continue;
    entry.Verts = entry.InitialVerts;
    SetMeshVertices(entry);
  }
}

void VehicleDamageController::ForcedRestore() {
  engine::Rigidbody* body = Body();
  if (_moveCarWhileRestoring && body) {
    body->MovePosition(transform().position() + kUp);
    body->MoveRotation(LevelRotation());
  }
  SetAllMeshesToInitial();
  for (auto& part : DetachableObjects())
    if (DetachableObject* object = part.Get()) object->RestoreObject();
  for (auto& part : DamageableObjects())
    if (DamageableObject* object = part.DamageableObject.Get()) object->RestoreObject();
  for (auto& part : MoveObjects())
    if (MoveableDO* object = part.Get()) object->RestoreObject();
  // Set after the parts are back, so the recorded mass replaces any change made on the way.
  if (body) body->SetMass(InitialMass());
}

engine::Sequence VehicleDamageController::LiftAndLevel() {
  engine::Rigidbody* body = Body();
  if (!body) co_return;
  // Start and goal are fixed before the first move. Read inside the loop they would shift with the
  // car, and the lift would never settle at one unit.
  const engine::Vector3 from = transform().position();
  const engine::Quaternion fromRotation = transform().rotation();
  const engine::Quaternion level = LevelRotation();
  float u = 0;
  while (u < 1) {
    co_await engine::NextFixedStep{};
    // The lift runs at twice the restore speed: at speed 2 and a step of 0.02 s, u grows by 0.08
    // and passes 1 on the 13th step.
    u += engine::Time::fixedDeltaTime() * _smoothRestoreSpeed * 2;
    // The last step overshoots (13 * 0.08 = 1.04). The clamp makes the car end exactly one unit up
    // and level.
    const float t = std::clamp(u, 0.0f, 1.0f);
    body->MovePosition(from + kUp * t);
    body->MoveRotation(glm::slerp(fromRotation, level, t));
  }
}

// Works in stages: body, loose parts, moving parts, dents, then damageable parts. The body is
// stopped first so that old speed does not carry the car off during the repair.
engine::Sequence VehicleDamageController::SmoothRestore() {
  if (engine::Rigidbody* body = Body()) {
    body->SetMass(InitialMass());
    body->SetVelocity(engine::Vector3(0));
    body->SetAngularVelocity(engine::Vector3(0));
    if (_moveCarWhileRestoring) {
      body->SetIsKinematic(true);
      co_await LiftAndLevel();
    }
  }
  for (auto& part : DetachableObjects()) {
    DetachableObject* object = part.Get();
    if (!object) continue;
    // Only parts that came off cost a wait, so they return one after another: three loose parts
    // take about 0.3 s.
    if (object->IsDetached()) co_await engine::WaitForSeconds(0.1f);
    // The handle is read again because the part may have been destroyed during the wait.
    if ((object = part.Get())) object->RestoreObject();
  }
  for (auto& part : MoveObjects())
    if (MoveableDO* object = part.Get()) object->RestoreObject();

  // The dented shape is kept apart because the loop overwrites Verts. Each frame blends from this
  // fixed start: a coordinate dented to 0.4 with an initial 1.0 stands at 0.7 when b is 0.5.
  // Blending from the current value would compound the steps.
  std::vector<std::vector<engine::Vector3>> recorded;
  recorded.reserve(Meshes().size());
  for (const DamageMeshData& entry : Meshes()) recorded.push_back(entry.Verts);
  float w = 0;
  while (w < 1 && _smoothRestoreSpeed > 0) {
    co_await engine::NextFrame{};
    // At speed 2 the easing takes half a second. The last w may lie beyond 1.
    w += engine::Time::deltaTime() * _smoothRestoreSpeed;
    const float b = _smoothRestoreCurve.Evaluate(w);
    for (size_t i = 0; i < Meshes().size(); ++i) {
      DamageMeshData& entry = Meshes()[i];
      // Skipped entries still have a row in recorded, so index i means the same mesh in both
      // lists.
      if (!entry.Mesh || entry.InitialVerts.size() != entry.Verts.size()) continue;
      for (size_t v = 0; v < entry.Verts.size(); ++v)
        entry.Verts[v] = recorded[i][v] + b * (entry.InitialVerts[v] - recorded[i][v]);
      SetMeshVertices(entry);
    }
  }

  // Writes the exact initial vertices, whatever value the curve gave on the last frame.
  SetAllMeshesToInitial();
  for (auto& part : DamageableObjects())
    if (DamageableObject* object = part.DamageableObject.Get()) object->RestoreObject();
  if (engine::Rigidbody* body = Body()) body->SetIsKinematic(false);
}

ENGINE_REGISTER_COMPONENT(VehicleDamageController, "bonebox.Korvel.VehicleDamageController")

}  // namespace bonebox::Korvel
