/*
 * Turns single libxml2 elements into node and way records, checking attributes as they are read.
 * Both From functions go through GetAttribute, which fetches the text, converts it and reports
 * failure as an error value; they pass the first such error on, so a half-filled record never
 * leaves. Node coordinates go through the two Mercator functions before they are stored. No state
 * is kept between calls.
 */
#include "game/saves/importer/OsmElements.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include <libxml/tree.h>

namespace bonebox {

namespace {

constexpr double kMajorRadius = 6378137.0;
constexpr double kEccentricity = 0.08181919092890692;
constexpr double kMaxLatitude = 89.5;

std::string ElementName(const _xmlNode* element) {
  return element && element->name ? reinterpret_cast<const char*>(element->name) : "?";
}

engine::Error AttributeError(const _xmlNode* element, const std::string& name, const std::string& why) {
  return engine::Error{"<" + ElementName(element) + "> at line " + std::to_string(element ? element->line : 0) +
                       ": attribute \"" + name + "\" " + why};
}

std::optional<std::string> Attribute(const _xmlNode* element, const std::string& name) {
  if (!element) return std::nullopt;
  // libxml2 hands back its own allocated copy, which has to be released with xmlFree once the text
  // is copied. An attribute that is present but empty gives an empty string here, not nullopt.
  xmlChar* value = xmlGetNoNsProp(element, reinterpret_cast<const xmlChar*>(name.c_str()));
  if (!value) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

}  // namespace

template <class T>
engine::Result<T> BaseOsm::GetAttribute(const std::string& name, const _xmlNode* element) {
  const std::optional<std::string> text = Attribute(element, name);
  if (!text) return AttributeError(element, name, "is missing");
  if constexpr (std::is_same_v<T, std::string>) {
    return *text;
  } else {
    T value{};
    const char* end = text->data() + text->size();
    // The whole text must be used up: "12a" stops at the "a" and is refused, as are " 12" and, for
    // an unsigned type, "-5". A number too large for T comes back as an error too.
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end || text->empty())
      return AttributeError(element, name, "is not a number of the expected kind: \"" + text->substr(0, 40) + "\"");
    if constexpr (std::is_floating_point_v<T>) {
      // from_chars reads "inf" and "nan" as valid floats, so they have to be turned away
      // separately.
      if (!std::isfinite(value)) return AttributeError(element, name, "is not a finite number");
    }
    return value;
  }
}

// The template's body is in this source file, so other files can link against these three types
// and no more; a new T needs its own line here.
template engine::Result<std::uint64_t> BaseOsm::GetAttribute<std::uint64_t>(const std::string&, const _xmlNode*);
template engine::Result<float> BaseOsm::GetAttribute<float>(const std::string&, const _xmlNode*);
template engine::Result<std::string> BaseOsm::GetAttribute<std::string>(const std::string&, const _xmlNode*);

// Degrees become radians times the radius: longitude 90 gives about 10,018,754 m. The range is not
// checked.
double MercatorX(float longitude) { return kMajorRadius * (static_cast<double>(longitude) * std::numbers::pi / 180.0); }

double MercatorY(float latitude) {
  const double degrees = std::clamp(static_cast<double>(latitude), -kMaxLatitude, kMaxLatitude);
  const double phi = degrees * std::numbers::pi / 180.0;
  const double sine = kEccentricity * std::sin(phi);
  const double flattening = std::pow((1.0 - sine) / (1.0 + sine), kEccentricity / 2.0);
  // At the equator the tangent and the flattening are both 1, so the logarithm and the result are
  // about 0. Northwards the quotient drops below 1, and the leading minus makes Y grow to the
  // north.
  return -kMajorRadius * std::log(std::tan((std::numbers::pi / 2.0 - phi) / 2.0) / flattening);
}

engine::Result<OsmNode> OsmNode::From(const _xmlNode* element) {
  const engine::Result<std::uint64_t> id = GetAttribute<std::uint64_t>("id", element);
  if (!id) return engine::Error{id.error()};
  const engine::Result<float> latitude = GetAttribute<float>("lat", element);
  if (!latitude) return engine::Error{latitude.error()};
  const engine::Result<float> longitude = GetAttribute<float>("lon", element);
  if (!longitude) return engine::Error{longitude.error()};
  OsmNode node;
  node.ID = *id;
  node.X = static_cast<float>(MercatorX(*longitude));
  node.Y = static_cast<float>(MercatorY(*latitude));
  return node;
}

engine::Result<OsmWay> OsmWay::From(const _xmlNode* element) {
  // A null element already fails here as a missing "id", so the loop below can follow
  // element->children.
  const engine::Result<std::uint64_t> id = GetAttribute<std::uint64_t>("id", element);
  if (!id) return engine::Error{id.error()};
  OsmWay way;
  way.ID = *id;
  for (const xmlNode* child = element->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    const std::string name = ElementName(child);
    if (name == "nd") {
      const engine::Result<std::uint64_t> ref = GetAttribute<std::uint64_t>("ref", child);
      if (!ref) return engine::Error{ref.error()};
      // References keep document order and repeats, and are not looked up here.
      way.NodeIDs.push_back(*ref);
    } else if (name == "tag") {
      const engine::Result<std::string> key = GetAttribute<std::string>("k", child);
      if (!key) return engine::Error{key.error()};
      // "v" is read for "highway" alone, so another tag may lack it; a tag without "k" fails the
      // way.
      if (*key != "highway") continue;
      const engine::Result<std::string> value = GetAttribute<std::string>("v", child);
      if (!value) return engine::Error{value.error()};
      way.isRoad = true;
      way.roadType = *value;
    }
  }
  return way;
}

}  // namespace bonebox
