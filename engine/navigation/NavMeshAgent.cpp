/*
 * Moves an agent along its planned corners. Each Update adopts any outside move of the transform,
 * picks a desired velocity toward the next corner, eases the real velocity to it, walks the path
 * with Advance and writes the transform. _nextPosition is the simulated position, while
 * _lastWritten remembers what the transform was last given, so that a difference between transform
 * and _lastWritten reveals a move by someone else.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/navigation/NavMesh.h"
#include "engine/serialization/Registration.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent, "engine.NavMeshAgent")

namespace {
constexpr float kCornerReached = 1e-3f;
constexpr float kExternalMove = 1e-4f;
}  // namespace

// Both positions start at the transform, so the first Update sees no outside move.
void NavMeshAgent::OnEnable() {
  _nextPosition = transform().position();
  _lastWritten = _nextPosition;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
  return NavMesh::CalculatePath(_nextPosition, target, NavMesh::kAllAreas, path);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  _destination = target;
  return Plan();
}

bool NavMeshAgent::Plan() {
  // Corner 0 is the agent's own position on the navmesh, so walking starts at corner 1.
  _nextCorner = 1;
  if (!CalculatePath(_destination, _path)) {
    _path.Clear();
    return false;
  }
  return true;
}

void NavMeshAgent::ResetPath() {
  _path.Clear();
  _nextCorner = 0;
}

// Samples before changing anything, so a failed warp keeps the path and position. _lastWritten is
// updated too, or the next Update would take the warp for an outside move.
bool NavMeshAgent::Warp(const Vector3& position) {
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(position, hit, std::max(height, radius * 2), NavMesh::kAllAreas)) return false;
  ResetPath();
  _velocity = Vector3(0);
  SetNextPosition(hit.position);
  if (updatePosition) {
    transform().SetPosition(_nextPosition);
    _lastWritten = _nextPosition;
  }
  return true;
}

void NavMeshAgent::SetNextPosition(const Vector3& position) { _nextPosition = position; }

float NavMeshAgent::remainingDistance() const {
  if (!hasPath()) return 0;
  const auto& c = _path.corners;
  float total = 0;
  Vector3 from = _nextPosition;
  for (size_t i = static_cast<size_t>(std::max(_nextCorner, 0)); i < c.size(); ++i) {
    total += glm::distance(from, c[i]);
    from = c[i];
  }
  return total;
}

bool NavMeshAgent::Advance(float distance) {
  const auto& c = _path.corners;
  while (static_cast<size_t>(_nextCorner) < c.size()) {
    const Vector3 to = c[static_cast<size_t>(_nextCorner)] - _nextPosition;
    const float d = glm::length(to);
    // Distance left over at a corner is spent on the next leg: a step of 0.5 with the corner 0.2
    // away goes 0.3 beyond it.
    if (d <= distance || d < kCornerReached) {
      _nextPosition = c[static_cast<size_t>(_nextCorner)];
      distance -= d;
      ++_nextCorner;
      continue;
    }
    _nextPosition += to * (distance / d);
    return false;
  }
  return true;
}

void NavMeshAgent::Face(const Vector3& direction, float dt) {
  const Vector3 flat(direction.x, 0, direction.z);
  if (glm::length(flat) < 1e-3f) return;
  const Quaternion goal = math::LookRotation(flat);
  transform().SetRotation(math::RotateTowards(transform().rotation(), goal, angularSpeed * dt));
}

void NavMeshAgent::Update() {
  const float dt = Time::deltaTime();
  // The velocity below is divided by dt, so a zero step must leave here.
  if (dt <= 0) return;
  if (updatePosition && glm::distance(transform().position(), _lastWritten) > kExternalMove) {
    // Someone else moved the object: carry on from there.
    _nextPosition = transform().position();
    if (hasPath()) Plan();
  }

  _desiredVelocity = Vector3(0);
  if (hasPath() && !_isStopped && static_cast<size_t>(_nextCorner) < _path.corners.size()) {
    const float remaining = remainingDistance();
    // The braking cap is v = sqrt(2 * a * s). With acceleration 8, 1 unit left allows 4, so a
    // speed of 3.5 stands; 0.25 left allows 2.
    float wanted = remaining > stoppingDistance ? speed : 0;
    // Brake so as to stop on the last corner (or at the stopping distance from it).
    if (autoBraking && acceleration > 0) wanted = std::min(wanted, std::sqrt(2 * acceleration * std::max(0.0f, remaining - stoppingDistance)));
    const Vector3 to = _path.corners[static_cast<size_t>(_nextCorner)] - _nextPosition;
    const float d = glm::length(to);
    if (d > 1e-6f) _desiredVelocity = to / d * wanted;
  }

  // A stopped agent has a desired velocity of zero and brakes through this same line.
  _velocity = math::MoveTowards(_velocity, _desiredVelocity, acceleration * dt);
  if (hasPath()) {
    // Movement follows the path's corners, so turning a corner never cuts through an obstacle.
    const float step = glm::length(_velocity) * dt;
    const Vector3 before = _nextPosition;
    // Velocity is taken from the actual displacement, so it turns with the path.
    if (Advance(step)) _velocity = Vector3(0);
    else if (step > 0) _velocity = (_nextPosition - before) / dt;
  } else {
    _velocity = Vector3(0);
  }

  if (updatePosition) {
    transform().SetPosition(_nextPosition);
    _lastWritten = _nextPosition;
  }
  if (updateRotation) Face(_velocity, dt);
}

}  // namespace engine
