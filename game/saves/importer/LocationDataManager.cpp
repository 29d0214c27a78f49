/*
 * Converts location records to JSON and back, one file per descriptor name in a folder fixed at
 * construction. Saving resolves the path, checks the number of places, creates the folder and
 * writes the text. Loading resolves the same path, reads and parses under size and depth limits,
 * then checks the shape piece by piece, from the record down to single numbers. The helpers only
 * return errors; the two public methods log them, so a message appears once with the record's
 * name. The manager caches nothing, so a load goes back to the file.
 */
#include "game/saves/importer/LocationDataManager.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/math/TextFormat.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/serialization/Json.h"
#include "game/saves/SafePaths.h"

namespace bonebox {

namespace {

// A record nests four deep (record, list, place, vector); a little room above that.
constexpr int kMaxRecordNesting = 8;

// Floats in their own shortest text: 0.1f is written "0.1", not "0.10000000149011612".
double Short(float value) { return engine::math::ShortestDouble(value); }
engine::Json Vector(const glm::vec3& v) { return {{"x", Short(v.x)}, {"y", Short(v.y)}, {"z", Short(v.z)}}; }
engine::Json Quaternion(const glm::quat& q) {
  return {{"x", Short(q.x)}, {"y", Short(q.y)}, {"z", Short(q.z)}, {"w", Short(q.w)}};
}

engine::Json ToJson(const LocationData& data) {
  engine::Json places = engine::Json::array();
  for (const InteractiveObjectData& place : data.InteractiveObjectPlaces)
    places.push_back(
        {{"ResourceID", place.ResourceID}, {"Position", Vector(place.Position)}, {"Rotation", Quaternion(place.Rotation)}});
  return {{"InteractiveObjectPlaces", std::move(places)}};
}

std::optional<float> Number(const engine::Json& object, const char* key) {
  const auto found = object.find(key);
  // A number in quotes or a null is treated like a missing key, not converted.
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<float>(value);
}

engine::Result<InteractiveObjectData> PlaceFrom(const engine::Json& json) {
  if (!json.is_object()) return engine::Error{"a place is not an object"};
  InteractiveObjectData place;
  const auto id = json.find("ResourceID");
  // A number with a fraction, such as 3.5, is refused here rather than cut down to 3.
  if (id == json.end() || !id->is_number_integer()) return engine::Error{"a place has no whole \"ResourceID\""};
  // Read in 64 bits first, so that 3000000000 reaches the range check as itself and is refused
  // (the largest int is 2147483647) instead of wrapping to another resource number.
  const auto wide = id->get<long long>();
  if (wide < INT32_MIN || wide > INT32_MAX) return engine::Error{"a place's \"ResourceID\" is out of range"};
  place.ResourceID = static_cast<int>(wide);
  const auto position = json.find("Position");
  const auto rotation = json.find("Rotation");
  if (position == json.end() || !position->is_object() || rotation == json.end() || !rotation->is_object())
    return engine::Error{"a place has no \"Position\" or \"Rotation\" object"};
  const auto x = Number(*position, "x"), y = Number(*position, "y"), z = Number(*position, "z");
  const auto qx = Number(*rotation, "x"), qy = Number(*rotation, "y"), qz = Number(*rotation, "z"),
             qw = Number(*rotation, "w");
  // Seven numbers are needed, and one missing refuses the place. No default is filled in, since a
  // guessed coordinate would put the object somewhere it never stood.
  if (!x || !y || !z || !qx || !qy || !qz || !qw) return engine::Error{"a place has a missing or unreadable number"};
  place.Position = {*x, *y, *z};
  // The glm constructor takes w first, although the text lists it last: x 0, y 0, z 0, w 1 becomes
  // quat(1, 0, 0, 0), no rotation. Passing them in text order would compile and turn objects
  // wrongly.
  place.Rotation = glm::quat(*qw, *qx, *qy, *qz);
  return place;
}

engine::Result<LocationData> RecordFrom(const engine::Json& json) {
  if (!json.is_object()) return engine::Error{"it is not a location record"};
  LocationData data;
  const auto places = json.find("InteractiveObjectPlaces");
  // A record without the list is an empty location, not an error; a list of another type is
  // refused below.
  if (places == json.end()) return data;
  if (!places->is_array()) return engine::Error{"\"InteractiveObjectPlaces\" is not a list"};
  // Checked before the reserve, so an oversized list costs no further memory. Exactly 10000 places
  // pass and 10001 do not.
  if (places->size() > LocationDataManager::kMaxPlaces)
    return engine::Error{"it holds " + std::to_string(places->size()) + " places, over the " +
                         std::to_string(LocationDataManager::kMaxPlaces) + " a record may have"};
  data.InteractiveObjectPlaces.reserve(places->size());
  for (const engine::Json& item : *places) {
    engine::Result<InteractiveObjectData> place = PlaceFrom(item);
    // The first bad place fails the whole record. Loading the rest would give a location with
    // objects silently missing, and saving that again would lose them for good.
    if (!place) return engine::Error{place.error()};
    data.InteractiveObjectPlaces.push_back(*place);
  }
  return data;
}

}  // namespace

LocationDataManager::LocationDataManager() : _folder(engine::Paths::DataDir()) {}

std::optional<std::filesystem::path> LocationDataManager::RecordPath(const LocationDescriptor& descriptor) const {
  // The name alone must be a valid component: "a/b" must not become "a/b.json" one folder down.
  if (!engine::files::IsValidName(descriptor.Name)) return std::nullopt;
  // The second check sees the name with its extension and follows links on disk, which the check
  // of the bare name does not do.
  return saves::DirectChild(_folder, descriptor.Name + ".json");
}

engine::Status LocationDataManager::SaveLocationData(const LocationDescriptor& descriptor) const {
  const std::optional<std::filesystem::path> path = RecordPath(descriptor);
  if (!path) {
    const std::string message = "[LOCATIONS] No location record is written for the name \"" + descriptor.Name +
                                "\": it is not one plain file name inside the data folder";
    engine::log::Error(message);
    return engine::Error{message};
  }
  const LocationData& data = descriptor.LocationData;
  // The same cap as in RecordFrom, so a record is not written that loading would then refuse for
  // its number of places.
  if (data.InteractiveObjectPlaces.size() > kMaxPlaces) {
    const std::string message = "[LOCATIONS] The record of \"" + descriptor.Name + "\" has " +
                                std::to_string(data.InteractiveObjectPlaces.size()) + " places, over the " +
                                std::to_string(kMaxPlaces) + " a record may have: nothing is written";
    engine::log::Error(message);
    return engine::Error{message};
  }
  engine::log::Info("[LOCATIONS] Saving " + std::to_string(data.InteractiveObjectPlaces.size()) +
                    " interactive object places of \"" + descriptor.Name + "\"");
  // The folder is made only after the name and the count have passed, so a refused record leaves
  // no new folder behind.
  if (engine::Status made = engine::files::MakeDirs(_folder); !made) {
    engine::log::Error("[LOCATIONS] " + made.error());
    return made;
  }
  engine::Status written = engine::files::WriteTextAtomic(*path, engine::DumpJson(ToJson(data)));
  if (!written) engine::log::Error("[LOCATIONS] The record of \"" + descriptor.Name + "\" was not written: " + written.error());
  return written;
}

std::optional<LocationData> LocationDataManager::LoadLocationData(const LocationDescriptor& descriptor) const {
  const std::optional<std::filesystem::path> path = RecordPath(descriptor);
  if (!path) {
    engine::log::Warning("[LOCATIONS] No location record is read for the name \"" + descriptor.Name +
                         "\": it is not one plain file name inside the data folder");
    return std::nullopt;
  }
  // Having no record yet is an ordinary case and returns nothing without a log line. The other
  // three ways to get nothing each write one.
  if (!engine::files::Exists(*path)) return std::nullopt;
  const engine::Result<std::string> text = engine::files::ReadText(*path, kMaxRecordBytes);
  if (!text) {
    engine::log::Error("[LOCATIONS] The record of \"" + descriptor.Name + "\" cannot be read: " + text.error());
    return std::nullopt;
  }
  const engine::Result<engine::Json> json =
      engine::ParseJson(*text, path->filename().string(), {.maxBytes = kMaxRecordBytes, .maxDepth = kMaxRecordNesting});
  // Folds a syntax error and a wrong shape into one result, so the single check below reports
  // both.
  engine::Result<LocationData> data = json ? RecordFrom(*json) : engine::Result<LocationData>(engine::Error{json.error()});
  if (!data) {
    engine::log::Error("[LOCATIONS] The record of \"" + descriptor.Name + "\" is damaged and is left as it is: " +
                       data.error());
    return std::nullopt;
  }
  return std::move(data).value();
}

}  // namespace bonebox
