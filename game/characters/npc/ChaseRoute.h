#pragma once
// The way a chasing NPC heads for its target. On a level with a navmesh it follows a planned path
// round the walls and props the navmesh was built from, heading for the next corner along the
// ground; once nothing stands between it and the target (the path has no corner left but the
// goal), or on a level without a navmesh, or when either end is off the mesh, it heads straight
// at the target over all three axes.
//
// The path is planned again when the target has moved on by more than `kReplanDistance` from
// where it was planned to, or `kReplanSeconds` of game time after the last plan (the chaser may
// have been pushed off its way). The corners' storage is reused, so following costs no
// allocation once the longest path was seen.
#include <cstddef>

#include "engine/math/Types.h"
#include "engine/navigation/NavMeshTypes.h"

namespace bonebox::npc {

class ChaseRoute {
 public:
  static constexpr float kReplanDistance = 0.5f;
  static constexpr float kReplanSeconds = 0.5f;
  // A corner closer than this (across the ground) counts as passed.
  static constexpr float kCornerReached = 0.35f;

  // The unit direction from `from` towards `goal` at game time `now` (zero when they coincide).
  engine::Vector3 DirectionTowards(const engine::Vector3& from, const engine::Vector3& goal, float now);
  // Forgets the plan, so the next call plans afresh.
  void Reset();

  // Whether the last direction came from a navmesh path round something.
  bool FollowingPath() const { return _followingPath; }
  const engine::NavMeshPath& Path() const { return _path; }

 private:
  bool NeedsPlan(const engine::Vector3& goal, float now) const;

  engine::NavMeshPath _path;
  engine::Vector3 _plannedGoal{0.0f};
  float _plannedAt = 0;
  bool _planned = false;
  size_t _nextCorner = 0;
  bool _followingPath = false;
};

// `v` normalised, or zero when its length is not above 0.00001.
engine::Vector3 NormalisedOrZero(const engine::Vector3& v);

}  // namespace bonebox::npc
