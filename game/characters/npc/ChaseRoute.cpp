/*
 * Works out, call by call, which way a chaser should head, keeping a planned path and the index of
 * the next corner between calls. Each call replans if needed, skips the corners already reached,
 * then aims at the next corner or straight at the goal.
 */
#include "game/characters/npc/ChaseRoute.h"

#include <glm/geometric.hpp>

#include "engine/navigation/NavMesh.h"

namespace bonebox::npc {
namespace {

constexpr float kSmallestDirection = 0.00001f;

// Height is ignored, so a corner lying above or below the chaser's origin can still count as
// reached.
float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

engine::Vector3 NormalisedOrZero(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length > kSmallestDirection ? v / length : engine::Vector3(0.0f);
}

void ChaseRoute::Reset() {
  _path.Clear();
  _planned = false;
  _nextCorner = 0;
  _followingPath = false;
}

// The last test replans when the clock has gone backwards, which would otherwise delay the
// time-based replan.
bool ChaseRoute::NeedsPlan(const engine::Vector3& goal, float now) const {
  return !_planned || glm::length(goal - _plannedGoal) > kReplanDistance || now - _plannedAt >= kReplanSeconds ||
         now < _plannedAt;
}

engine::Vector3 ChaseRoute::DirectionTowards(const engine::Vector3& from, const engine::Vector3& goal, float now) {
  _followingPath = false;
  const engine::Vector3 straight = NormalisedOrZero(goal - from);
  if (!engine::NavMesh::Active()) {
    Reset();
    return straight;
  }
  // A failed plan still records its goal and time, so it is not retried on every call. Its empty
  // path leads to the straight direction below.
  if (NeedsPlan(goal, now)) {
    _planned = true;
    _plannedGoal = goal;
    _plannedAt = now;
    _nextCorner = 1;  // corner 0 is where the chaser stood
    if (!engine::NavMesh::CalculatePath(from, goal, engine::NavMesh::kAllAreas, _path)) _path.Clear();
  }
  // With three corners, index 1 is followed; once it is passed, index 2 is the last and the
  // straight direction is returned.
  const auto& corners = _path.corners;
  while (_nextCorner < corners.size() && GroundDistance(from, corners[_nextCorner]) < kCornerReached) ++_nextCorner;
  // The last corner is the goal itself: from there on the way is clear.
  if (_nextCorner + 1 >= corners.size()) return straight;
  engine::Vector3 across = corners[_nextCorner] - from;
  across.y = 0;
  _followingPath = true;
  return NormalisedOrZero(across);
}

}  // namespace bonebox::npc
