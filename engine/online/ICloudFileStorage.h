#pragma once
// The cloud file storage as the game uses it: objects found by path inside a storage location,
// fetched whole. Requests end on the main thread; failures are StorageErrors.
#include <cstdint>
#include <filesystem>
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
  // The whole object written to `file` (replacing it) once complete; completes with its size.
  // Fails like GetBytes and then leaves no file. Storages that can stream override this; the
  // default fetches the bytes and writes them in one step.
  virtual Task<std::uint64_t> DownloadToFile(const StorageReference& reference, std::uint64_t maxBytes,
                                             std::filesystem::path file, ByteProgress progress);
};

}  // namespace engine
