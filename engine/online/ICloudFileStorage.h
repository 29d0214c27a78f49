#pragma once
// The cloud file storage as the game uses it: objects found by path inside a storage location,
// fetched whole. Requests end on the main thread; failures are StorageErrors.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/online/StorageReference.h"

namespace engine {

class ICloudFileStorage {
 public:
  virtual ~ICloudFileStorage() = default;

  // A reference to `path` ("Folder/file.png") in the location with address `location`.
  StorageReference GetReference(const std::string& location, const std::string& path) {
    return StorageReference(this, location, path);
  }

  virtual Task<std::string> GetDownloadUrl(const StorageReference& reference) = 0;
  virtual Task<std::vector<std::uint8_t>> GetBytes(const StorageReference& reference, std::uint64_t maxBytes,
                                                   ByteProgress progress) = 0;
};

}  // namespace engine
