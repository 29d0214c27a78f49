#pragma once
// A plain location record: where each interactive thing of a location stands, by catalogue
// resource number. It stands beside the location saves and shares nothing with them.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace bonebox {

struct InteractiveObjectData {
  int ResourceID = 0;
  glm::vec3 Position{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct LocationData {
  std::vector<InteractiveObjectData> InteractiveObjectPlaces;
};

struct LocationDescriptor {
  int ID = 0;
  int SceneID = 0;
  // Names the record's file: one file-name component, checked before anything is written.
  std::string Name;
  bonebox::LocationData LocationData;
};

}  // namespace bonebox
