#pragma once
// Reads the roads of an OpenStreetMap XML export: every node, projected to metres, and the ways
// tagged "highway" in document order, with the centre of the box around the roads' nodes.
//
// The export is read as plain XML: a document type declaration (and with it any entity or
// outside file it could pull in) is refused, as is text over kMaxOsmBytes, before anything is
// parsed. A node or way missing an attribute, a number that does not read, or a road naming a
// node the document lacks fails the whole read with a message; nothing is kept of a failed read.
//
// Nothing in the game turns the roads into meshes yet.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Result.h"
#include "game/saves/importer/OsmElements.h"

namespace bonebox {

class OSMParser {
 public:
  static constexpr std::size_t kMaxOsmBytes = 16u * 1024u * 1024u;

  // No export: no nodes, no roads, a zero centre.
  OSMParser() = default;
  static engine::Result<OSMParser> Parse(std::string_view osmFile);

  std::unordered_map<std::uint64_t, OsmNode> nodes;
  std::vector<OsmWay> roads;
  glm::vec3 center{0.0f};

 private:
  engine::Status ComputeCenter();
};

}  // namespace bonebox
