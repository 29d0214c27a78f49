#pragma once
// A reference to one object of the cloud file storage: a path inside a storage location (the
// endpoint address of one storage bucket). Building a reference checks nothing; using it asks the
// storage it came from. A default reference is invalid and every request through it fails.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

class ICloudFileStorage;

enum class StorageErrorCode { ObjectNotFound, SizeLimitExceeded, InvalidReference, Unavailable };

// How storage requests fail, so callers can tell a missing object from a broken connection.
class StorageError : public std::runtime_error {
 public:
  StorageError(StorageErrorCode code, const std::string& message) : std::runtime_error(message), _code(code) {}
  StorageErrorCode code() const { return _code; }

 private:
  StorageErrorCode _code;
};

// Bytes received so far and the object's whole size, reported on the main thread.
using ByteProgress = std::function<void(std::uint64_t received, std::uint64_t total)>;

class StorageReference {
 public:
  StorageReference() = default;
  StorageReference(ICloudFileStorage* storage, std::string location, std::string path);

  bool IsValid() const { return _storage && !_location.empty() && !_path.empty(); }
  ICloudFileStorage* storage() const { return _storage; }
  const std::string& location() const { return _location; }
  const std::string& path() const { return _path; }
  // The location address and the path joined with one '/'.
  std::string ToString() const;

  // The address the object can be downloaded from; fails with ObjectNotFound when it is absent.
  Task<std::string> GetDownloadUrl() const;
  // The whole object; fails with SizeLimitExceeded when it is larger than `maxBytes`.
  Task<std::vector<std::uint8_t>> GetBytes(std::uint64_t maxBytes, ByteProgress progress = {}) const;
  // The whole object written to `file`; fails with SizeLimitExceeded as GetBytes does.
  Task<std::uint64_t> DownloadToFile(std::uint64_t maxBytes, std::filesystem::path file, ByteProgress progress = {}) const;

  bool operator==(const StorageReference&) const = default;

 private:
  ICloudFileStorage* _storage = nullptr;
  std::string _location;
  std::string _path;
};

}  // namespace engine
