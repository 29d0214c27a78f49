#pragma once
// The plain records of the navigation API: build settings, query hits and paths.
#include <vector>

#include "engine/math/Types.h"

namespace engine {

// How the walkable surface is found. Sizes in metres, the slope in degrees from level.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;  // the highest step an agent walks up
  float agentSlope = 45.0f;
  // Voxel size across and up; 0 picks a third of the radius, and a quarter of the climb up to
  // 5 cm (the surface lies up to one cell above the ground).
  float cellSize = 0;
  float cellHeight = 0;
  int layerMask = -1;  // layers of the colliders that count as ground and obstacles

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("agentRadius", &NavMeshBuildSettings::agentRadius);
    f.Field("agentHeight", &NavMeshBuildSettings::agentHeight);
    f.Field("agentClimb", &NavMeshBuildSettings::agentClimb);
    f.Field("agentSlope", &NavMeshBuildSettings::agentSlope);
    f.Field("cellSize", &NavMeshBuildSettings::cellSize);
    f.Field("cellHeight", &NavMeshBuildSettings::cellHeight);
    f.Field("layerMask", &NavMeshBuildSettings::layerMask);
  }
};

struct NavMeshHit {
  Vector3 position{0};
  float distance = 0;
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// Corners from start to end (both included); a partial path ends as near the goal as it gets.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

}  // namespace engine
