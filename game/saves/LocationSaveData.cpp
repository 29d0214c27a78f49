/*
 * Turns location save records into JSON text and back. For writing, small helpers build ordered
 * trees for vectors, rotations and the members that props, characters and vehicles share, and
 * ToJson joins them under one root. For reading, the raw text is measured, parsed under limits and
 * then copied into default-built records by the Read overloads. Those throw on a member they
 * refuse, and ParseLocationSaveData turns the exception into an Error in one place, so a
 * half-filled save never reaches the caller. Both directions spell the member names separately, so
 * the strings must stay in step.
 */
#include "game/saves/LocationSaveData.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/serialization/Json.h"
#include "game/saves/SaveLimits.h"
#include "game/saves/SaveTextLimits.h"

#include "engine/math/TextFormat.h"
#include "engine/platform/JsonWriter.h"

namespace bonebox {

namespace {

using nlohmann::ordered_json;

// Each float goes out as the shortest text that reads back to it ("0.1", not 0.10000000149011612).
ordered_json Float(float value) { return engine::math::ShortestDouble(value); }
ordered_json Vec3(const engine::Vector3& v) { return {{"x", Float(v.x)}, {"y", Float(v.y)}, {"z", Float(v.z)}}; }
ordered_json Quat(const engine::Quaternion& q) {
  return {{"x", Float(q.x)}, {"y", Float(q.y)}, {"z", Float(q.z)}, {"w", Float(q.w)}};
}

// Characters and vehicles are passed here by their base part, so this writes only the members they
// share with plain props; ToJson appends the rest to the returned object.
ordered_json Base(const InteractableObjectSaveData& d) {
  ordered_json rigidbodies = ordered_json::array();
  for (const RigidbodyState& s : d.RigidbodyStates)
    rigidbodies.push_back({{"Position", Vec3(s.Position)}, {"Rotation", Vec3(s.Rotation)}});
  // Each inner pair begins with a string, which makes the JSON library build an object from this
  // list instead of an array of arrays.
  return {{"ResourceID", d.ResourceID}, {"Position", Vec3(d.Position)}, {"Rotation", Quat(d.Rotation)},
          {"Scale", Vec3(d.Scale)},     {"Freezed", d.Freezed},         {"RigidbodyStates", rigidbodies}};
}

template <class T, class F>
ordered_json Array(const std::vector<T>& items, F write) {
  // Starting from array() writes an empty list as [], while a default-built value would stay null,
  // which ReadArray refuses as not an array.
  ordered_json out = ordered_json::array();
  for (const T& item : items) out.push_back(write(item));
  return out;
}

// Reading: members by name, defaults kept when absent; a wrong kind throws json's type_error,
// which the parser turns into an Error.
void Read(const engine::Json& j, const char* key, std::string& out) {
  if (auto it = j.find(key); it != j.end()) out = it->get<std::string>();
}
void Read(const engine::Json& j, const char* key, bool& out) {
  if (auto it = j.find(key); it != j.end()) out = it->get<bool>();
}
// Numbers are checked before converting: an out-of-range conversion is undefined, not an error.
void Read(const engine::Json& j, const char* key, int32_t& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // A number written with a fraction or exponent is refused even when its value is whole: 5
  // passes, 5.0 does not.
  if (!it->is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" is not an integer");
  // Non-negative numbers are parsed as unsigned and compared as such: 18446744073709551615 read as
  // a signed value would turn into -1 and slip through the range test. So 2147483647 passes,
  // 2147483648 fails, and negative numbers take the signed branch, down to -2147483648.
  const bool fits = it->is_number_unsigned()
                        ? it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                        : it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                              it->get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) throw std::runtime_error(std::string("\"") + key + "\" is out of range");
  out = static_cast<int32_t>(it->get<int64_t>());
}
void Read(const engine::Json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
  const double value = it->get<double>();
  // The test is made on the double, where 1e39 is still finite, before narrowing. Written as a
  // negated <=, it also refuses NaN, which fails any such comparison.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
    throw std::runtime_error(std::string("\"") + key + "\" is out of range");
  out = static_cast<float>(value);
}
// An absent axis keeps what out already holds, so a Scale with only x given keeps its default y
// and z.
void Read(const engine::Json& j, const char* key, engine::Vector3& out) {
  if (auto it = j.find(key); it != j.end()) {
    Read(*it, "x", out.x);
    Read(*it, "y", out.y);
    Read(*it, "z", out.z);
  }
}
void Read(const engine::Json& j, const char* key, engine::Quaternion& out) {
  if (auto it = j.find(key); it != j.end()) {
    Read(*it, "x", out.x);
    Read(*it, "y", out.y);
    Read(*it, "z", out.z);
    Read(*it, "w", out.w);
  }
}
template <class T, class F>
void ReadArray(const engine::Json& j, const char* key, std::vector<T>& out, F read) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not an array");
  for (const engine::Json& item : *it) {
    // Looking up a key in a non-object just finds nothing, so without this test an element such as
    // 5 would become a record made wholly of defaults.
    if (!item.is_object()) throw std::runtime_error(std::string("an element of \"") + key + "\" is not an object");
    read(item, out.emplace_back());
  }
}

// The counterpart of Base, with the same member names; a shared field added to one needs adding to
// the other, or it is lost on a round trip.
void ReadBase(const engine::Json& j, InteractableObjectSaveData& d) {
  Read(j, "ResourceID", d.ResourceID);
  Read(j, "Position", d.Position);
  Read(j, "Rotation", d.Rotation);
  Read(j, "Scale", d.Scale);
  Read(j, "Freezed", d.Freezed);
  // A body's Rotation is a Vector3, unlike the object's own quaternion, so the three-axis overload
  // is chosen and no w is read.
  ReadArray(j, "RigidbodyStates", d.RigidbodyStates, [](const engine::Json& s, RigidbodyState& out) {
    Read(s, "Position", out.Position);
    Read(s, "Rotation", out.Rotation);
  });
}

}  // namespace

std::string ToJson(const LocationSaveData& data) {
  ordered_json root;
  root["SaveDataType"] = data.SaveDataType;
  root["IsAutosave"] = data.IsAutosave;
  root["LocationResourceID"] = data.LocationResourceID;
  root["SaveName"] = data.SaveName;
  // The shared members come first and the character's own follow, since ordered_json keeps the
  // order of insertion.
  root["CharacterSaveDatas"] = Array(data.CharacterSaveDatas, [](const CharacterSaveData& c) {
    ordered_json j = Base(c);
    j["GrabbedResourceID"] = c.GrabbedResourceID;
    j["GrabbedInteractableID"] = c.GrabbedInteractableID;
    j["isDead"] = c.isDead;
    return j;
  });
  root["InteractableObjectsSaveDatas"] = Array(data.InteractableObjectsSaveDatas, Base);
  root["VehicleSaveData"] = Array(data.VehicleSaveData, [](const VehicleSaveData& v) {
    ordered_json j = Base(v);
    j["DriverResourceID"] = v.DriverResourceID;
    return j;
  });
  root["PhysicalConnectionsSaveData"] = Array(data.PhysicalConnectionsSaveData, [](const PhysicalConnectionSaveData& c) {
    return ordered_json{{"FirstEntityID", c.FirstEntityID},
                        {"FirstEntityRigidbodyID", c.FirstEntityRigidbodyID},
                        {"FirstEntityLocalOffset", Vec3(c.FirstEntityLocalOffset)},
                        {"SecondEntityID", c.SecondEntityID},
                        {"SecondEntityRigidbodyID", c.SecondEntityRigidbodyID},
                        {"SecondEntityLocalOffset", Vec3(c.SecondEntityLocalOffset)},
                        {"ConnectionParametersID", c.ConnectionParametersID}};
  });
  return engine::WriteJsonText(root);
}

engine::Result<LocationSaveData> ParseLocationSaveData(const std::string& text) {
  // Sized up before anything is built, so a small hostile file cannot make a huge tree.
  if (engine::Status fits = saves::CheckSaveTextLimits(text); !fits) return engine::Error{fits.error()};
  auto parsed = engine::ParseJson(text, "the save", {.maxBytes = saves::kMaxSaveFileBytes, .maxDepth = saves::kMaxSaveNesting});
  if (!parsed) return engine::Error{parsed.error()};
  const engine::Json& root = *parsed;
  // Without this test a text such as [] would pass as a save with every member at its default, as
  // {} does.
  if (!root.is_object()) return engine::Error{"the save is not a JSON object"};
  LocationSaveData data;
  try {
    Read(root, "SaveDataType", data.SaveDataType);
    Read(root, "IsAutosave", data.IsAutosave);
    Read(root, "LocationResourceID", data.LocationResourceID);
    Read(root, "SaveName", data.SaveName);
    ReadArray(root, "CharacterSaveDatas", data.CharacterSaveDatas, [](const engine::Json& j, CharacterSaveData& c) {
      ReadBase(j, c);
      Read(j, "GrabbedResourceID", c.GrabbedResourceID);
      Read(j, "GrabbedInteractableID", c.GrabbedInteractableID);
      Read(j, "isDead", c.isDead);
    });
    ReadArray(root, "InteractableObjectsSaveDatas", data.InteractableObjectsSaveDatas, ReadBase);
    ReadArray(root, "VehicleSaveData", data.VehicleSaveData, [](const engine::Json& j, VehicleSaveData& v) {
      ReadBase(j, v);
      Read(j, "DriverResourceID", v.DriverResourceID);
    });
    ReadArray(root, "PhysicalConnectionsSaveData", data.PhysicalConnectionsSaveData,
              [](const engine::Json& j, PhysicalConnectionSaveData& c) {
                Read(j, "FirstEntityID", c.FirstEntityID);
                Read(j, "FirstEntityRigidbodyID", c.FirstEntityRigidbodyID);
                Read(j, "FirstEntityLocalOffset", c.FirstEntityLocalOffset);
                Read(j, "SecondEntityID", c.SecondEntityID);
                Read(j, "SecondEntityRigidbodyID", c.SecondEntityRigidbodyID);
                Read(j, "SecondEntityLocalOffset", c.SecondEntityLocalOffset);
                Read(j, "ConnectionParametersID", c.ConnectionParametersID);
              });
  } catch (const std::exception& e) {
    return engine::Error{std::string("the save holds a member of the wrong kind: ") + e.what()};
  }
  return data;
}

}  // namespace bonebox
