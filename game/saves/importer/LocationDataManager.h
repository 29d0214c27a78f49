#pragma once
// Writes and reads plain location records as JSON, one file per location named after it
// ("<data folder>/<Name>.json"):
//   {"InteractiveObjectPlaces":[{"ResourceID":3,"Position":{"x":..,"y":..,"z":..},
//                                "Rotation":{"x":..,"y":..,"z":..,"w":..}}]}
//
// The name is one file-name component that must stay directly inside the data folder (no
// separators, no "..", no link out), so a record can never be written elsewhere. A save is staged
// in a temp file and renamed over the old one, so a failed write leaves the old record whole. A
// file that is too big, nests too deep, holds too many places or is not a record of this shape is
// refused with a message, and the file is left as it was.
#include <cstddef>
#include <filesystem>
#include <optional>

#include "engine/core/Result.h"
#include "game/saves/importer/LocationData.h"

namespace bonebox {

class LocationDataManager {
 public:
  static constexpr std::size_t kMaxRecordBytes = 4u * 1024u * 1024u;
  static constexpr std::size_t kMaxPlaces = 10000;

  // The game's data folder.
  LocationDataManager();
  explicit LocationDataManager(std::filesystem::path folder) : _folder(std::move(folder)) {}

  engine::Status SaveLocationData(const LocationDescriptor& descriptor) const;
  // Nothing when the location has no record yet or its record cannot be read (logged).
  std::optional<LocationData> LoadLocationData(const LocationDescriptor& descriptor) const;

 private:
  std::optional<std::filesystem::path> RecordPath(const LocationDescriptor& descriptor) const;

  std::filesystem::path _folder;
};

}  // namespace bonebox
