#pragma once
// Walks its object over the active navmesh: `SetDestination` plans a path at once (corner
// following along Detour's straight path), and each Update the agent accelerates toward the next
// corner, brakes for the last one and turns to face where it goes.
//
// - `updatePosition` off: the agent still simulates (`nextPosition` moves, velocities are
//   reported) but leaves the transform to the caller, who may set `nextPosition` back. With it on,
//   moving the transform from outside moves the agent there (and replans).
// - `updateRotation` off: the transform's rotation is left alone.
// - `Stop()` (isStopped) brakes to a halt on the path and keeps it; `ResetPath()` drops it.
// - Without an active navmesh, planning fails quietly and the agent stands.
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  // Plans from the agent's position; false (and no path) when either end is off the navmesh.
  // An unreachable goal gives the partial path toward it.
  bool SetDestination(const Vector3& target);
  const Vector3& destination() const { return _destination; }
  // Plans without following.
  bool CalculatePath(const Vector3& target, NavMeshPath& path) const;
  void ResetPath();
  // Puts the agent at `position` (moved onto the navmesh) and drops its path; false when no
  // navmesh point is near.
  bool Warp(const Vector3& position);

  bool isStopped() const { return _isStopped; }
  void SetIsStopped(bool stopped) { _isStopped = stopped; }
  void Stop() { _isStopped = true; }
  void Resume() { _isStopped = false; }

  bool hasPath() const { return _path.status != NavMeshPathStatus::PathInvalid; }
  NavMeshPathStatus pathStatus() const { return _path.status; }
  // The planned corners, start and end included.
  const std::vector<Vector3>& pathCorners() const { return _path.corners; }
  // The corner being walked to.
  int nextCornerIndex() const { return _nextCorner; }
  // Along the rest of the path; 0 without one.
  float remainingDistance() const;

  const Vector3& nextPosition() const { return _nextPosition; }
  void SetNextPosition(const Vector3& position);
  const Vector3& velocity() const { return _velocity; }
  const Vector3& desiredVelocity() const { return _desiredVelocity; }

  bool updatePosition = true;
  bool updateRotation = true;
  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;  // degrees per second
  float stoppingDistance = 0;
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("updatePosition", &NavMeshAgent::updatePosition);
    f.Field("updateRotation", &NavMeshAgent::updateRotation);
    f.Field("speed", &NavMeshAgent::speed);
    f.Field("acceleration", &NavMeshAgent::acceleration);
    f.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    f.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    f.Field("autoBraking", &NavMeshAgent::autoBraking);
    f.Field("radius", &NavMeshAgent::radius);
    f.Field("height", &NavMeshAgent::height);
  }

  void OnEnable() override;
  void Update() override;

 private:
  bool Plan();
  // Moves `_nextPosition` `distance` metres along the path; true when it reached the end.
  bool Advance(float distance);
  void Face(const Vector3& direction, float dt);

  NavMeshPath _path;
  int _nextCorner = 0;
  Vector3 _destination{0};
  Vector3 _nextPosition{0};
  Vector3 _lastWritten{std::numeric_limits<float>::quiet_NaN()};
  Vector3 _velocity{0};
  Vector3 _desiredVelocity{0};
  bool _isStopped = false;
};

}  // namespace engine
