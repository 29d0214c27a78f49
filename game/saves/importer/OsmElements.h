#pragma once
// The pieces of an OpenStreetMap export the road reader keeps: nodes projected to metres and the
// ways tagged as roads. Attributes are read strictly: a missing one, or text that is not wholly a
// number of the asked kind, is an error naming the element and the attribute.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Result.h"

// libxml2's node type, kept out of the callers' includes.
struct _xmlNode;

namespace bonebox {

class BaseOsm {
 public:
  // The attribute `name` of `element` as T: std::uint64_t, float (finite) or std::string.
  template <class T>
  static engine::Result<T> GetAttribute(const std::string& name, const _xmlNode* element);
};

class OsmNode : public BaseOsm {
 public:
  std::uint64_t ID = 0;
  // Projected longitude and latitude, in metres (ellipsoidal Mercator on WGS 84).
  float X = 0.0f;
  float Y = 0.0f;

  static engine::Result<OsmNode> From(const _xmlNode* element);
  glm::vec3 Point() const { return {X, 0.0f, Y}; }
};

class OsmWay : public BaseOsm {
 public:
  std::uint64_t ID = 0;
  std::vector<std::uint64_t> NodeIDs;
  bool isRoad = false;
  // The value of its "highway" tag (the last one when a way carries several).
  std::string roadType;

  static engine::Result<OsmWay> From(const _xmlNode* element);
};

// Longitude and latitude in degrees to metres. Latitudes beyond 89.5 degrees either way are
// projected as 89.5: the projection runs off to infinity at the poles.
double MercatorX(float longitude);
double MercatorY(float latitude);

}  // namespace bonebox
